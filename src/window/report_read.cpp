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
  const Status readable = findUnreadableNumber(db_, station, smallTables());
  if (!readable && !recorder_.failed()) db_.recordError(readable.message());
}

void ReportRead::checkStoredNumbers(const QString& station) {
  const Status readable = findUnreadableNumber(db_, station, reportTables());
  if (!readable && !recorder_.failed()) db_.recordError(readable.message());
}

void ReportRead::startDamageCheck() { damage_ = std::make_unique<GenerationDamageCheck>(db_); }

void ReportRead::checkDamage() {
  Q_ASSERT(damage_);
  const Status whole = damage_->result();
  if (!whole && !recorder_.failed()) db_.recordError(whole.message());
}

ReportRead::~ReportRead() {
  damage_.reset();
  workers_.reset();  // their reads end before this one
  if (ownsTransaction_) db_.endRead();
}

}  // namespace xl
