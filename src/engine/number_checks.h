#pragma once

#include "platform/result.h"
#include "platform/sql_connection.h"
#include "platform/sql_fragment.h"

#include <QString>

#include <functional>
#include <vector>

namespace xl {

// How a checked column's values are read: as whole numbers (of 64 bits) or
// as decimals.
enum class NumberKind { Whole, Decimal };

struct CheckedColumn {
  QString name;
  NumberKind kind;
};

// The number columns of one table that a pass tests in every row it reads,
// so that a value that is no number (SQLite: a text or a blob, an infinity,
// a whole number beyond 64 bits; PostgreSQL: NaN or an infinity, beyond 64
// bits where whole) fails the pass although a condition can compare it
// without failing. The statement reports the first such row it meets;
// only then does `name` look at that row to tell what it holds, so the
// check costs the success path no statement of its own. The caller knows
// the schema: it gives the columns, their kinds and how a row is named.
struct NumberChecks {
  QString table;  // as named in the rows' FROM clause
  QString alias;  // the table's alias there
  std::vector<CheckedColumn> columns;
  // The failure that names the value found in the row of `table` that
  // `row` (a condition on the unaliased table) selects; done when the row
  // holds no such value any more.
  std::function<Status(SqlConnection& db, const SqlFragment& row)> name;

  bool isEmpty() const { return columns.empty(); }
};

}  // namespace xl
