#pragma once

#include <sqlite3.h>

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace xl {

// The checked values that the passes' aggregates take after their
// conditions or shape keys (engine/number_checks.h): the arguments kinds,
// row, x1, ..., xc. `kinds` is the text "c;t1,...,tm": c is the number of
// the arguments x that follow `row`, and each ti a tested argument, its
// kind ('w' for a whole-number column, 'd' for a decimal one, as
// xl_unreadable_number tests them) followed by its index among all the
// aggregate's arguments, so that a column the aggregate reads already (a
// key, a summed value) is not passed twice. `row` is the row's id. A text
// is read by its digits, as the report reads values. The first row with a
// value that is no number is kept and reported by its id.
class SqliteCheckedValues {
public:
  // Takes the kinds from the arguments of the first row, from `at` on;
  // the index of the first argument after the values, or -1 when the
  // arguments do not hold them.
  int start(int argc, sqlite3_value** argv, int at);
  // Tests a row's values, once start() has taken the kinds.
  void check(sqlite3_value** argv);
  // A line "!row" after the aggregate's lines when a row was found.
  void appendLine(QString& text) const;
  const std::optional<long long>& unreadableRow() const { return unreadableRow_; }

private:
  int at_ = 0;
  std::vector<std::pair<char, int>> tested_;  // kind, argument
  std::optional<long long> unreadableRow_;
};

}  // namespace xl
