#pragma once

#include "engine/number_checks.h"
#include "model/table_definition.h"
#include "platform/result.h"
#include "platform/sql_connection.h"

#include <QString>
#include <vector>

namespace xl {

// Looks through the number columns of `tables`, in the rows of
// `station` (where a table has no station column, the lines of the
// station's documents; the shared models whole), for a value the report cannot read as a number: a text that is
// no number (SQLite does not enforce column types), an infinity or NaN, or
// in a whole-number column a value beyond 64 bits. Returns the first one
// found as a message naming the table, the row's key, the column and the
// value, as a failure; done when there is none. A failed statement is
// recorded by the connection as every statement is, and fails it too.
Status findUnreadableNumber(SqlConnection& db, const QString& station,
                            const std::vector<const TableDefinition*>& tables);

// The checks of a pass that reads `table` (a table of schemaTables()) as
// `alias` on a database of `dialect`: the columns findUnreadableNumber
// tests, and the row that the pass reports named as it names one.
NumberChecks numberChecks(Dialect dialect, const QString& table, const QString& alias);

}  // namespace xl
