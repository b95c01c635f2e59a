#pragma once

#include "engine/statement_form.h"

namespace xl {

// SQLite's statements of a pass: one row of text from the registered
// aggregates (engine/sqlite_pass_aggregates.h), the rows' classes by key in
// SqliteRowClasses' stores; rows by their rowid.
const StatementForm& sqliteStatementForm();

// The checked values' arguments of an aggregate whose arguments before them
// are `before` and after them `after`, one each: kinds, row, x1, ..., xc
// (engine/sqlite_checked_values.h). A column that is one of those
// arguments already is tested there and not read twice; none checked for
// empty `checks`.
std::vector<SqlFragment> sqliteCheckedValues(const NumberChecks* checks, const std::vector<SqlFragment>& before,
                                             const std::vector<SqlFragment>& after);

// Installs SQLite's aggregates of the passes on `db`, recording the failure.
bool haveSqlitePassAggregates(SqlConnection& db);

}  // namespace xl
