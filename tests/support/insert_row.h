#pragma once

#include "platform/sql_connection.h"

#include <QString>
#include <utility>
#include <vector>

namespace xl::testing {

// The columns of one row by name. Columns left out are NULL; numbers may be
// given as text ("3.5"), the column types convert them.
using Columns = std::vector<std::pair<QString, Value>>;

// Inserts one row of `table` with every value bound; fails the test on error.
void insertRow(SqlConnection& db, const QString& table, const Columns& columns);

}  // namespace xl::testing
