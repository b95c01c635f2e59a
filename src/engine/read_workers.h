#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace xl {

class SqlConnection;

// Further read connections to the database of a report's read that see the
// read's snapshot, each used by a thread of its own (a Qt SQL connection
// serves only the thread that opened it), so that passes that do not depend
// on each other read at the same time: SQLite runs a statement on one core,
// and PostgreSQL runs one statement of a connection at a time.
class ReadWorkers {
public:
  using Task = std::function<void(SqlConnection&)>;

  // Takes the first read of `db`'s read transaction, which has not read
  // yet, and opens `count` further connections that read the same
  // snapshot. PostgreSQL exports the transaction's snapshot and each
  // connection imports it (SET TRANSACTION SNAPSHOT), with the read's
  // search path. SQLite cannot hand a snapshot from one connection to
  // another (Debian builds it without that), so another connection holds
  // the file's write lock while the read and each connection take their
  // first read: no commit falls between them. Null where that cannot be had
  // (a SQLite file not in WAL mode, or that cannot be written, or another
  // writer at it; a server that exports no snapshot; a connection that does
  // not open): `db` then reads alone, and nothing of the read has failed.
  // While the workers live they are `db`'s readWorkers().
  static std::unique_ptr<ReadWorkers> start(SqlConnection& db, int count);
  ~ReadWorkers();
  ReadWorkers(const ReadWorkers&) = delete;
  ReadWorkers& operator=(const ReadWorkers&) = delete;

  // Runs the tasks at the same time, the first on `db` and each other on
  // the connection of an idle read worker of `db`'s read, and returns when
  // all have ended. A task's failed statements become failures of `db`'s
  // read, in the order of the tasks. A task may run tasks of its own so
  // (a worker's connection has the read's workers too). Without enough idle
  // workers, or once the read has failed (its statements then do not run),
  // the tasks run one after the other on `db`.
  static void runTogether(SqlConnection& db, const std::vector<Task>& tasks);
  // The connections that `db`'s read has: its own and its workers.
  static size_t connectionsOf(const SqlConnection& db);

  // While it lives, the reads of the process share `connections` further
  // connections: a read whose workers do not fit among those the others
  // hold reads alone. Runs that read many reports at the same time so open
  // a fixed few connections beside their own, not a few more for each.
  class SharedLimit {
  public:
    explicit SharedLimit(int connections);
    ~SharedLimit();
    SharedLimit(const SharedLimit&) = delete;
    SharedLimit& operator=(const SharedLimit&) = delete;
  };

private:
  class Worker;
  // Makes a worker's connection, its read begun, read the report read's
  // snapshot.
  using Join = std::function<bool(SqlConnection&)>;
  ReadWorkers() = default;
  // `count` workers that join the snapshot of `db`'s read with `join`;
  // null when one cannot.
  static std::unique_ptr<ReadWorkers> launch(SqlConnection& db, int count, const Join& join);
  static std::unique_ptr<ReadWorkers> startOnPostgres(SqlConnection& db, int count);
  // `count` idle workers, now busy; none when fewer are idle.
  std::vector<Worker*> take(size_t count);
  void giveBack(const std::vector<Worker*>& workers);
  // Whether `count` further connections fit within the shared limit, if
  // one is in force; they are then held until release().
  static bool reserve(int count);
  static void release(int count);

  SqlConnection* reader_ = nullptr;  // the read's own connection
  int reserved_ = 0;                 // connections held within the shared limit
  std::mutex mutex_;
  std::vector<Worker*> idle_;
  std::vector<std::unique_ptr<Worker>> workers_;  // last: their threads end first
};

}  // namespace xl
