#pragma once

#include "platform/sqlite_exact_sum.h"

#include <QString>

#include <vector>

namespace xl {

// The rows of one class (or shape) of an aggregate of the passes: how many,
// and the exact sum of each summed value, as xl_exact_sum sums.
struct ClassTotals {
  explicit ClassTotals(int values) : sums(static_cast<size_t>(values)) {}

  // Counts a row and adds its values, the arguments from `first` on.
  void addRow(int argc, sqlite3_value** argv, int first);

  long long rows = 0;
  std::vector<ExactSum> sums;
};

// Appends a class's line, "key;rows;sum1;...;sumN": a sum empty when NULL
// and "?" when a summed value was no finite number.
void appendClassLine(QString& text, const QString& key, const ClassTotals& totals);

// The result of the aggregates of the passes: one line per class of
// `state` (its `totals`), keyed by `lineKey` (a class's bits, or a shape's
// first row), then the line of the row whose checked values were no
// numbers (SqliteCheckedValues, its `checked`); over no rows the text is
// empty.
template <typename State, auto lineKey>
void classLinesFinal(sqlite3_context* context) {
  const State* state = aggregateState<State>(context, false);
  QString text;
  if (state)
    for (size_t c = 0; c < state->totals.size(); ++c)
      appendClassLine(text, QString::number(lineKey(*state, c)), state->totals[c]);
  if (state) state->checked.appendLine(text);
  releaseAggregateState<State>(context);
  resultSqliteText(context, text);
}

}  // namespace xl
