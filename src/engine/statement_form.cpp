/*
 * Chooses SQLite's statement form for its own dialect and PostgreSQL's for any other.
 */
#include "engine/statement_form.h"

#include "engine/postgres_statement_form.h"
#include "engine/sqlite_statement_form.h"

namespace xl {

const StatementForm& StatementForm::of(Dialect dialect) {
  return dialect == Dialect::Sqlite ? sqliteStatementForm() : postgresStatementForm();
}

}  // namespace xl
