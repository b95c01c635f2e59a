#pragma once

#include "engine/statement_form.h"

namespace xl {

// PostgreSQL's statements of a pass: the rows grouped by their conditions
// (or their shape), the sums exact numerics; rows by their tuple id. No
// rows' classes by key: rows attributed to others are joined to them.
const StatementForm& postgresStatementForm();

}  // namespace xl
