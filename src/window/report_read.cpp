#include "window/report_read.h"

#include "model/number_check.h"
#include "model/report_damage.h"
#include "model/schema.h"

namespace xl {

ReportRead::ReportRead(SqlConnection& db, int workers) : db_(db), recorder_(db) {
  ownsTransaction_ = !db_.inTransaction() && db_.beginRead();
  // Only a read of its own has not read yet: the workers' snapshot is
  // fixed together with its first read.
  if (ownsTransaction_ && workers > 0) workers_ = ReadWorkers::start(db_, workers);
}

void ReportRead::checkNumbers(const QString& station) {
  const QString unreadable = findUnreadableNumber(db_, station);
  if (!unreadable.isEmpty() && !recorder_.failed()) db_.recordError(unreadable);
}

void ReportRead::checkStoredNumbers(const QString& station) {
  const QString unreadable = findUnreadableNumber(db_, station, reportTables());
  if (!unreadable.isEmpty() && !recorder_.failed()) db_.recordError(unreadable);
}

void ReportRead::checkDamage() {
  if (recorder_.failed()) return;
  const QString damage = generationDamage(db_);
  if (!damage.isEmpty() && !recorder_.failed()) db_.recordError(damage);
}

ReportRead::~ReportRead() {
  workers_.reset();  // their reads end before this one
  if (ownsTransaction_) db_.endRead();
}

}  // namespace xl
