#pragma once

#include "platform/result.h"
#include "platform/sql_connection.h"

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <set>

namespace xl {

// What the group's runs of one period have done to each station, kept in
// the product's own table xl314_batch_run (created when missing): the last
// state and reason, when the record was saved and when it was uploaded.
// --resume reads it; the station profile, the monthly record and the dealer
// system's tables are never written for it.
namespace batch_state {

Status ensureTable(SqlConnection& db);
// The stations whose record of `period` ("YYYYMM") a run has saved and,
// when `uploaded`, also uploaded.
Result<std::set<QString>> finishedStations(SqlConnection& db, const QString& period, bool uploaded);
// What the runs of a period have recorded of a station; a stamp is empty
// when no run saved or uploaded it.
struct RunRecord {
  QString state;
  QString reason;
  QString savedAt;
  QString uploadedAt;
};
// Every station's record of `period`, by station code.
Result<std::map<QString, RunRecord>> runRecords(SqlConnection& db, const QString& period);
// Records a station's outcome; `saved` and `uploaded` stamp the time now,
// a station's earlier stamps stay otherwise.
Status record(SqlConnection& db, const QString& period, const QString& station, const QString& state,
              const QString& reason, bool saved, bool uploaded);

}  // namespace batch_state

// Held while a run works on a period, so that a second run on the same
// period stops at once instead of saving the same stations. PostgreSQL: a
// session advisory lock of the run's own connection, which the server drops
// when that connection ends. SQLite: a lock file beside the database file
// (QLockFile, which takes over the lock of a process that has died).
class BatchLock {
public:
  // The lock of `period`; a failure that says another run holds the period,
  // or why the lock could not be taken.
  static Result<std::unique_ptr<BatchLock>> take(SqlConnection& db, const QString& period);
  ~BatchLock();
  BatchLock(const BatchLock&) = delete;
  BatchLock& operator=(const BatchLock&) = delete;

private:
  BatchLock(SqlConnection* db, QString period, std::unique_ptr<QLockFile> file);
  SqlConnection* db_;  // PostgreSQL only
  QString period_;
  std::unique_ptr<QLockFile> file_;  // SQLite only
};

}  // namespace xl
