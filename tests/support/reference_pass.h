#pragma once

#include "platform/select_into.h"
#include "platform/sql_fragment.h"

#include <vector>

namespace xl::testing {

// The reference form of a pass over the statistics' rows: several figures
// read by one statement, each a CASE aggregate over the rows with its own
// condition, as the generation read them before it sorted the rows into
// classes.
// Each figure aggregates only the rows that meet its own condition:
// count(CASE WHEN c THEN 1 END) counts exactly the rows that "WHERE c" would
// count (0 over none), and sum(CASE WHEN c THEN x END) sums exactly what
// "WHERE c" would sum (NULL over none, rows with a NULL x add nothing). So
// every figure equals that of its own statement, provided each condition
// implies the filter of the rows. Sums are exact decimal sums on either
// database (SqlConnection::exactSum).
class ReferencePass {
public:
  // `rows`: the FROM and WHERE clauses of the rows that every figure reads.
  explicit ReferencePass(SqlFragment rows) : rows_(std::move(rows)) {}

  // Number of rows meeting `condition` (every row when it is empty).
  void count(SelectTarget target, const SqlFragment& condition = {});
  // Sum of `expression` over the rows meeting `condition`.
  void sum(Decimal& target, const SqlFragment& expression, const SqlFragment& condition = {});

  // Runs the statement; on success every target gets its figure, otherwise
  // every target keeps its value. Returns whether it succeeded.
  bool run(SqlConnection& db) const;

private:
  struct Figure {
    bool isSum;
    SqlFragment expression;  // of a sum
    SqlFragment condition;
  };

  SqlFragment rows_;
  std::vector<Figure> figures_;
  std::vector<SelectTarget> targets_;
};

}  // namespace xl::testing
