#pragma once

#include "platform/sql_connection.h"

namespace xl {

// Looks up the monthly record of a station and period; the SQL status of the
// read: 0 found, 100 not found, -1 a database error.
int lookUpMonthlyRecord(SqlConnection& sqlca, const QString& station, const QString& year, const QString& month);

}  // namespace xl
