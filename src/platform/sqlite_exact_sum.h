#pragma once

#include "platform/decimal.h"
#include "platform/wide_integer.h"

#include <sqlite3.h>
#include <QSqlDatabase>

namespace xl {

// SQLite's own sum() adds binary floats, so a sum of amounts picks up
// noise in its last digits. This registers exact aggregates on an open
// SQLite connection; each takes every value as the decimal the database was
// given (a float at 15 significant digits) and adds exactly.
//
// xl_exact_sum(x) returns the decimal text of the sum; NULL values add
// nothing and a sum over none is NULL, as with sum(). A value that is no
// finite number (a text such as "abc", an infinity) fails the statement.
//
// False when the driver gives no handle.
bool registerSqliteExactSum(const QSqlDatabase& db);

// The exact sum of values as SQLite gives them, for the aggregates that sum.
struct ExactSum {
  bool any = false;
  bool unreadable = false;  // a value that is no finite number was met
  Int128 fast = 0;          // in millionths
  Int128 fine = 0;          // in units of 10^-20
  Decimal rest = 0;
};

// Adds one value to `sum`; NULL adds nothing.
void addExactValue(ExactSum& sum, sqlite3_value* value);
Decimal exactTotal(const ExactSum& sum);

// Gives `text` as an aggregate's or a function's result.
void resultSqliteText(sqlite3_context* context, const QString& text);

// The aggregate's state lives behind a pointer in SQLite's aggregate context,
// made on the first row and deleted when the result is given.
template <typename State>
State* aggregateState(sqlite3_context* context, bool create) {
  auto** state = static_cast<State**>(sqlite3_aggregate_context(context, create ? sizeof(State*) : 0));
  if (!state) return nullptr;
  if (!*state && create) *state = new State;
  return *state;
}

template <typename State>
void releaseAggregateState(sqlite3_context* context) {
  auto** state = static_cast<State**>(sqlite3_aggregate_context(context, 0));
  if (state) delete *state;
}

}  // namespace xl
