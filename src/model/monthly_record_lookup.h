#pragma once

#include "platform/sql_connection.h"

namespace xl {

// The filter on the key of the monthly record dxl023 (cgsh, cnf, cyf); its
// parameters are the station code, the year and the two-digit month.
inline constexpr char kMonthlyRecordKeyFilter[] = "cgsh = ? AND cnf = ? AND cyf = ?";

// Looks up the monthly record of a station and period; the SQL status of the
// read: 0 found, 100 not found, -1 a database error.
int lookUpMonthlyRecord(SqlConnection& sqlca, const QString& station, const QString& year, const QString& month);

}  // namespace xl
