/*
 * Selects one key column of the monthly record, because the caller needs only the status of the
 * read.
 */
#include "model/monthly_record_lookup.h"

namespace xl {

int lookUpMonthlyRecord(SqlConnection& sqlca, const QString& station, const QString& year, const QString& month) {
  sqlca.selectRow(QStringLiteral("SELECT cgsh FROM dxl023 WHERE ") + QLatin1String(kMonthlyRecordKeyFilter),
                  {station, year, month});
  return sqlca.sqlStatus();
}

}  // namespace xl
