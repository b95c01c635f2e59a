#pragma once

#include "engine/statement_form.h"

namespace xl {

// SQLite's statements of a pass: one row of text from the registered
// aggregates (engine/sqlite_pass_aggregates.h), the rows' classes by key in
// SqliteRowClasses' stores; rows by their rowid.
const StatementForm& sqliteStatementForm();

// The checked values' arguments of the aggregates: kinds, row, x1, ..., xc
// (engine/sqlite_checked_values.h); an empty kinds text for none.
SqlFragment sqliteCheckedValues(const NumberChecks* checks);

// Installs SQLite's aggregates of the passes on `db`, recording the failure.
bool haveSqlitePassAggregates(SqlConnection& db);

}  // namespace xl
