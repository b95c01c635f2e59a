#include "engine/read_workers.h"

#include "platform/sql_connection.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QString>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace xl {

namespace {

// The first read of a SQLite read transaction, which fixes its snapshot.
const QString kFirstRead = QStringLiteral("SELECT count(*) FROM sqlite_master");

// The shared limit on the reads' further connections: how many a
// SharedLimit allows (none in force: -1) and how many the reads hold.
std::mutex limitMutex;
int limitConnections = -1;
int limitHeld = 0;

}  // namespace

ReadWorkers::SharedLimit::SharedLimit(int connections) {
  const std::lock_guard lock(limitMutex);
  Q_ASSERT(limitConnections < 0 && connections >= 0);
  limitConnections = connections;
}

ReadWorkers::SharedLimit::~SharedLimit() {
  const std::lock_guard lock(limitMutex);
  Q_ASSERT(limitHeld == 0);
  limitConnections = -1;
}

bool ReadWorkers::reserve(int count) {
  const std::lock_guard lock(limitMutex);
  if (limitConnections < 0) return true;
  if (limitHeld + count > limitConnections) return false;
  limitHeld += count;
  return true;
}

void ReadWorkers::release(int count) {
  const std::lock_guard lock(limitMutex);
  if (limitConnections >= 0) limitHeld -= count;
}

// A connection to the database and the thread that uses it: the thread
// opens the connection, begins its read and joins it to the snapshot of
// the report's read (`join`), then runs the tasks posted to it one at a
// time, and ends the read when the worker goes.
class ReadWorkers::Worker {
public:
  // `source` is read only until reading() has answered.
  Worker(ReadWorkers& pool, const SqlConnection& source, Join join)
      : thread_([this, &pool, &source, join = std::move(join)] { serve(pool, source, join); }) {}

  ~Worker() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }

  // Whether the connection opened and took its first read; waits for that.
  bool reading() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return state_ != State::Opening; });
    return state_ == State::Reading;
  }

  // Runs `task`, which outlives its end, on the worker's connection.
  void post(const Task& task) {
    {
      const std::lock_guard lock(mutex_);
      Q_ASSERT(state_ == State::Reading && !task_);
      task_ = &task;
    }
    changed_.notify_all();
  }

  // Waits for the end of the posted task; the first failure of its
  // statements, if one failed.
  std::optional<QString> finished() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !task_; });
    return std::exchange(failure_, std::nullopt);
  }

private:
  enum class State { Opening, Reading, Failed };

  void serve(ReadWorkers& pool, const SqlConnection& source, const Join& join) {
    // Opened, used and closed in this thread only.
    const std::unique_ptr<SqlConnection> db = source.openAnother().value_or(nullptr);
    const bool reading = db && db->beginRead() && join(*db);
    if (reading) db->setReadWorkers(&pool);
    {
      const std::lock_guard lock(mutex_);
      state_ = reading ? State::Reading : State::Failed;
    }
    changed_.notify_all();
    if (!reading) return;
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return stopping_ || task_; });
      if (stopping_) break;
      const Task& task = *task_;
      lock.unlock();
      std::optional<QString> failure;
      {
        SqlErrorRecorder recorder(*db);
        task(*db);
        if (recorder.failed()) failure = recorder.firstError();
      }
      lock.lock();
      failure_ = std::move(failure);
      task_ = nullptr;
      changed_.notify_all();
    }
    lock.unlock();
    db->endRead();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  State state_ = State::Opening;
  const Task* task_ = nullptr;
  std::optional<QString> failure_;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once the rest is there
};

ReadWorkers::~ReadWorkers() {
  if (reader_) reader_->setReadWorkers(nullptr);
  workers_.clear();  // their connections close before they are given back
  release(reserved_);
}

std::vector<ReadWorkers::Worker*> ReadWorkers::take(size_t count) {
  const std::lock_guard lock(mutex_);
  if (count == 0 || idle_.size() < count) return {};
  std::vector<Worker*> taken(idle_.end() - static_cast<std::ptrdiff_t>(count), idle_.end());
  idle_.resize(idle_.size() - count);
  return taken;
}

void ReadWorkers::giveBack(const std::vector<Worker*>& workers) {
  const std::lock_guard lock(mutex_);
  idle_.insert(idle_.end(), workers.begin(), workers.end());
}

std::unique_ptr<ReadWorkers> ReadWorkers::launch(SqlConnection& db, int count, const Join& join) {
  if (!reserve(count)) return nullptr;
  std::unique_ptr<ReadWorkers> pool(new ReadWorkers);
  pool->reserved_ = count;
  for (int i = 0; i < count; ++i) pool->workers_.push_back(std::make_unique<Worker>(*pool, db, join));
  for (const auto& worker : pool->workers_) {
    if (!worker->reading()) return nullptr;
    pool->idle_.push_back(worker.get());
  }
  pool->reader_ = &db;
  db.setReadWorkers(pool.get());
  return pool;
}

std::unique_ptr<ReadWorkers> ReadWorkers::start(SqlConnection& db, int count) {
  Q_ASSERT(db.inTransaction());
  if (count <= 0) return nullptr;
  if (db.dialect() == Dialect::Postgres) return startOnPostgres(db, count);
  const std::unique_ptr<SqlConnection> writer = db.openAnother().value_or(nullptr);
  if (!writer) return nullptr;
  // Only in WAL mode do readers leave the file's writers alone; with its
  // rollback journal the file's readers would also wait for each other's
  // write lock.
  const auto mode = writer->selectRow(QStringLiteral("PRAGMA journal_mode"));
  if (!mode || mode->at(0).toString().compare(u"wal", Qt::CaseInsensitive) != 0) return nullptr;
  // Another writer at the file: the read goes on alone rather than wait.
  if (!writer->selectRow(QStringLiteral("PRAGMA busy_timeout = 0")) ||
      writer->execute(QStringLiteral("BEGIN IMMEDIATE TRANSACTION")) < 0)
    return nullptr;
  const auto unlock = qScopeGuard([&] { writer->execute(QStringLiteral("ROLLBACK")); });
  if (!db.selectRow(kFirstRead)) return nullptr;
  return launch(db, count, [](SqlConnection& on) { return on.selectRow(kFirstRead).has_value(); });
}

std::unique_ptr<ReadWorkers> ReadWorkers::startOnPostgres(SqlConnection& db, int count) {
  // Not recorded: a server that cannot export a snapshot leaves the read
  // alone. The failed statement ends its transaction, which has read
  // nothing yet: the read begins again (a failure to begin is the read's).
  QSqlQuery probe(db.database());
  const bool exported = probe.exec(QStringLiteral("SELECT pg_export_snapshot(), current_setting('search_path'), "
                                                  "current_setting('max_parallel_workers')::int, "
                                                  "current_setting('max_parallel_workers_per_gather')::int")) &&
                        probe.next();
  const QString snapshot = exported ? probe.value(0).toString() : QString();
  const QString searchPath = exported ? probe.value(1).toString() : QString();
  // The read's connections run a statement each at the same time: each may
  // ask for no more parallel workers than its share of the server's.
  const int perGather = exported ? std::min(probe.value(3).toInt(), probe.value(2).toInt() / (count + 1)) : 0;
  probe.finish();
  if (!exported) {
    db.endRead();
    db.beginRead();
    return nullptr;
  }
  // SET TRANSACTION SNAPSHOT binds no values: the identifier, the server's
  // own, goes into its text only as hexadecimal digits and dashes.
  static const QRegularExpression identifier(QRegularExpression::anchoredPattern(u"[0-9A-F-]+"));
  if (!identifier.match(snapshot).hasMatch()) return nullptr;
  const QString parallel = QStringLiteral("SET LOCAL max_parallel_workers_per_gather = %1").arg(perGather);
  if (db.execute(parallel) < 0) return nullptr;
  return launch(db, count, [snapshot, searchPath, parallel](SqlConnection& on) {
    return on.execute(QStringLiteral("SET TRANSACTION SNAPSHOT '%1'").arg(snapshot)) >= 0 &&
           on.execute(parallel) >= 0 &&
           on.selectRow(QStringLiteral("SELECT set_config('search_path', ?, true)"), {searchPath}).has_value();
  });
}

void ReadWorkers::runTogether(SqlConnection& db, const std::vector<Task>& tasks) {
  ReadWorkers* const pool = db.readWorkers();
  const std::vector<Worker*> workers =
      pool && !db.readFailed() && tasks.size() > 1 ? pool->take(tasks.size() - 1) : std::vector<Worker*>{};
  if (workers.empty()) {
    for (const Task& task : tasks) task(db);
    return;
  }
  for (size_t i = 1; i < tasks.size(); ++i) workers[i - 1]->post(tasks[i]);
  tasks.front()(db);
  for (size_t i = 1; i < tasks.size(); ++i)
    if (const std::optional<QString> failure = workers[i - 1]->finished()) db.recordError(*failure);
  pool->giveBack(workers);
}

size_t ReadWorkers::connectionsOf(const SqlConnection& db) {
  return 1 + (db.readWorkers() ? db.readWorkers()->workers_.size() : 0);
}

}  // namespace xl
