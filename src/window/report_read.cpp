#include "window/report_read.h"

#include "model/number_check.h"

namespace xl {

ReportRead::ReportRead(SqlConnection& db) : db_(db), recorder_(db) {
  ownsTransaction_ = !db_.inTransaction() && db_.beginRead();
}

void ReportRead::checkNumbers(const QString& station) {
  const QString unreadable = findUnreadableNumber(db_, station);
  if (!unreadable.isEmpty() && !recorder_.failed()) db_.recordError(unreadable);
}

ReportRead::~ReportRead() {
  if (ownsTransaction_) db_.endRead();
}

}  // namespace xl
