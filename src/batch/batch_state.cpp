/*
 * Keeps what batch runs have done to each station of a period, and the lock that keeps two runs
 * off the same period. A run writes one row per period and station, which later runs update, and
 * the time stamps in that row decide what a resumed run may skip. The lock is a server-side
 * advisory lock on PostgreSQL and a lock file otherwise, released when the BatchLock object is
 * destroyed.
 */
#include "batch/batch_state.h"

#include <QDateTime>

namespace xl {

namespace {
// The advisory lock of a period: of the schema the run's tables are in,
// since one server database may hold several groups' schemas.
const QString kLockKey = QStringLiteral("hashtextextended('xl314_batch ' || current_schema() || ' ' || ?, 0)");

// In UTC: the workstations of a group may lie in different time zones.
QString now() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODate); }
}  // namespace

namespace batch_state {

Status ensureTable(SqlConnection& db) {
  const bool created = db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS xl314_batch_run ("
                                                 "period VARCHAR(6) NOT NULL, station VARCHAR(2) NOT NULL, "
                                                 "state VARCHAR(20) NOT NULL, reason VARCHAR(2000), "
                                                 "saved_at VARCHAR(25), uploaded_at VARCHAR(25), "
                                                 "PRIMARY KEY (period, station))")) >= 0;
  if (!created) return Failure{QStringLiteral("无法建立批量运行状态表 xl314_batch_run：%1").arg(db.lastError())};
  return {};
}

// Goes by the stamps and not by the state, so a station saved once still counts after a later run
// recorded another state for it.
Result<std::set<QString>> finishedStations(SqlConnection& db, const QString& period, bool uploaded) {
  const auto rows =
      db.selectRows(QStringLiteral("SELECT station FROM xl314_batch_run WHERE period = ? AND saved_at IS NOT NULL%1")
                        .arg(uploaded ? QStringLiteral(" AND uploaded_at IS NOT NULL") : QString()),
                    {period});
  if (!rows) return Failure{QStringLiteral("读取批量运行状态失败：%1").arg(db.lastError())};
  std::set<QString> stations;
  for (const std::vector<QVariant>& row : *rows) stations.insert(row[0].toString());
  return stations;
}

Result<std::map<QString, RunRecord>> runRecords(SqlConnection& db, const QString& period) {
  const auto rows = db.selectRows(
      QStringLiteral("SELECT station, state, reason, saved_at, uploaded_at FROM xl314_batch_run WHERE period = ?"),
      {period});
  if (!rows) return Failure{QStringLiteral("读取批量运行状态失败：%1").arg(db.lastError())};
  std::map<QString, RunRecord> records;
  // The order of the selected columns must match the fields of RunRecord; a NULL stamp becomes an
  // empty string.
  for (const std::vector<QVariant>& row : *rows)
    records[row[0].toString()] = {row[1].toString(), row[2].toString(), row[3].toString(), row[4].toString()};
  return records;
}

Status record(SqlConnection& db, const QString& period, const QString& station, const QString& state,
              const QString& reason, bool saved, bool uploaded) {
  // NULL stands for "not done in this run" and lets the COALESCE below keep the earlier stamp. If
  // one run saves and the next fails, the state reads failed while saved_at stays.
  const Value savedAt = saved ? Value(now()) : Value();
  const Value uploadedAt = uploaded ? Value(now()) : Value();
  const bool written =
      db.execute(QStringLiteral("INSERT INTO xl314_batch_run (period, station, state, reason, saved_at, uploaded_at) "
                                "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (period, station) DO UPDATE SET "
                                "state = excluded.state, reason = excluded.reason, "
                                "saved_at = COALESCE(excluded.saved_at, xl314_batch_run.saved_at), "
                                "uploaded_at = COALESCE(excluded.uploaded_at, xl314_batch_run.uploaded_at)"),
                 {period, station, state, reason.left(2000), savedAt, uploadedAt}) >= 0;
  if (!written) return Failure{QStringLiteral("记录批量运行状态失败：%1").arg(db.lastError())};
  return {};
}

}  // namespace batch_state

Result<std::unique_ptr<BatchLock>> BatchLock::take(SqlConnection& db, const QString& period) {
  // The period is split after the year: "202403" gives 2024 and 03.
  const QString busy = QStringLiteral("另一个批量运行正在处理 %1年%2月，未运行").arg(period.left(4), period.mid(4));
  if (db.dialect() == Dialect::Postgres) {
    // The try form answers false at once instead of waiting for the other run.
    const auto row = db.selectRow(QStringLiteral("SELECT pg_try_advisory_lock(%1)").arg(kLockKey), {period});
    if (!row) return Failure{QStringLiteral("无法取得批量运行的锁：%1").arg(db.lastError())};
    if (!row->at(0).toBool()) return Failure{busy};
    // The constructor is private, so make_unique cannot be used here.
    return std::unique_ptr<BatchLock>(new BatchLock(&db, period, nullptr));
  }
  // The period is part of the file name, so runs on different periods do not block each other.
  auto file = std::make_unique<QLockFile>(db.target() + QStringLiteral(".batch-%1.lock").arg(period));
  file->setStaleLockTime(0);  // only a dead holder's lock is taken over
  if (!file->tryLock(0))
    return Failure{
        // Only this error means that another holder has the lock; others, such as a folder without
        // write permission, are told as a failure to make the file.
        file->error() == QLockFile::LockFailedError
            ? busy
            : QStringLiteral("无法建立批量运行的锁文件：%1").arg(db.target() + QStringLiteral(".batch-*.lock"))};
  return std::unique_ptr<BatchLock>(new BatchLock(nullptr, period, std::move(file)));
}

// The connection is not owned and must outlive the lock, because the destructor uses it.
BatchLock::BatchLock(SqlConnection* db, QString period, std::unique_ptr<QLockFile> file)
    : db_(db), period_(std::move(period)), file_(std::move(file)) {}

// A lost connection has dropped the lock already; nothing to report then.
BatchLock::~BatchLock() {
  // Unlocking needs the same key expression and period as taking the lock. With a lock file db_ is
  // null, and QLockFile releases the file in its own destructor.
  if (db_) db_->selectRow(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kLockKey), {period_});
}

}  // namespace xl
