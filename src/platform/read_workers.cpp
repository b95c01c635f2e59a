#include "platform/read_workers.h"

#include "platform/sql_connection.h"

#include <QScopeGuard>
#include <QString>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace xl {

namespace {

// The first read of a read transaction, which fixes its snapshot.
const QString kFirstRead = QStringLiteral("SELECT count(*) FROM sqlite_master");

}  // namespace

// A connection to the file and the thread that uses it: the thread opens
// the connection and takes its read's first read, then runs the tasks
// posted to it one at a time, and ends the read when the worker goes.
class ReadWorkers::Worker {
public:
  Worker(ReadWorkers& pool, const QString& target) : thread_([this, &pool, target] { serve(pool, target); }) {}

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

  void serve(ReadWorkers& pool, const QString& target) {
    QString error;
    // Opened, used and closed in this thread only.
    std::unique_ptr<SqlConnection> db = SqlConnection::open(target, &error, false);
    const bool reading = db && db->beginRead() && db->selectRow(kFirstRead);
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

ReadWorkers::~ReadWorkers() = default;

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

std::unique_ptr<ReadWorkers> ReadWorkers::start(SqlConnection& db, int count) {
  Q_ASSERT(db.inTransaction());
  if (db.dialect() != Dialect::Sqlite || count <= 0) return nullptr;
  QString error;
  std::unique_ptr<SqlConnection> writer = SqlConnection::open(db.target(), &error, false);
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
  std::unique_ptr<ReadWorkers> pool(new ReadWorkers);
  for (int i = 0; i < count; ++i) pool->workers_.push_back(std::make_unique<Worker>(*pool, db.target()));
  for (const auto& worker : pool->workers_) {
    if (!worker->reading()) return nullptr;
    pool->idle_.push_back(worker.get());
  }
  return pool;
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

}  // namespace xl
