#pragma once

#include "platform/select_into.h"
#include "platform/sql_fragment.h"

#include <initializer_list>
#include <vector>

namespace xl {

// The conditions that a row must all meet; none for every row.
class AllOf {
public:
  AllOf() = default;
  AllOf(const char* condition) : AllOf(SqlFragment(condition)) {}
  AllOf(const SqlFragment& condition);
  AllOf(std::initializer_list<SqlFragment> conditions);

  const std::vector<SqlFragment>& conditions() const { return conditions_; }

private:
  std::vector<SqlFragment> conditions_;  // none empty
};

// Several figures over the same rows, read by one statement in one pass.
// Each figure aggregates only the rows that meet all its conditions.
//
// The statement evaluates each distinct condition once per row and sorts
// the rows into classes by which conditions hold; it returns, per class,
// the number of rows and the exact sum of each distinct summed expression.
// A figure is then the total over the classes in which all its conditions
// hold. A condition holds exactly where "WHERE c" would take the row (NULL
// does not hold), so a count equals that of its own statement (0 over no
// rows) and a sum too: NULL when no row qualifies or all its values are
// NULL, rows with a NULL value adding nothing. A figure equals that of its
// own statement, provided each of its conditions, together, imply the
// filter of the rows.
//
// Sums are exact decimal sums on either database: PostgreSQL groups the rows
// by the conditions and sums numerics; SQLite runs the registered aggregate
// xl_class_sums (platform/sqlite_exact_sum.h). The classes' sums are added
// exactly, and each figure is read as selectInto() reads a value.
class AggregatePass {
public:
  // `rows`: the FROM and WHERE clauses of the rows that every figure reads.
  explicit AggregatePass(SqlFragment rows) : rows_(std::move(rows)) {}

  // Number of rows meeting `conditions`.
  void count(SelectTarget target, const AllOf& conditions = {});
  // Sum of `expression` over the rows meeting `conditions`.
  void sum(Decimal& target, const SqlFragment& expression, const AllOf& conditions = {});

  // Runs the statement; on success every target gets its figure, otherwise
  // every target keeps its value. A summed value that is no finite number,
  // met in a row that a figure takes, fails the pass as a database error
  // would. A pass without figures reads nothing. Returns whether it
  // succeeded.
  bool run(SqlConnection& db) const;

private:
  struct Figure {
    int value;                      // index of the summed expression; -1 for a count
    unsigned long long conditions;  // bit i: condition i must hold
  };
  // The rows of one class and the sum of each expression over them;
  // nullopt where a value was no finite number.
  struct Class {
    unsigned long long conditions = 0;  // bit i: condition i holds
    long long rows = 0;
    std::vector<std::optional<Decimal>> sums;
  };

  unsigned long long conditionBits(const AllOf& conditions);
  // The summed values of the statement, one per distinct expression. An
  // expression computed row by row (a product, a rate division) is computed
  // only on the rows that meet the conditions all its figures share, and is
  // NULL elsewhere: those rows fall in classes that none of its figures
  // reads. A plain column is read as it is, which costs less than testing
  // the conditions again.
  std::vector<SqlFragment> summedValues() const;
  std::optional<std::vector<Class>> readClasses(SqlConnection& db, const SqlFragment& statement) const;
  SqlFragment statement(const SqlConnection& db) const;

  SqlFragment rows_;
  std::vector<SqlFragment> conditions_;   // distinct
  std::vector<SqlFragment> expressions_;  // distinct
  std::vector<Figure> figures_;
  std::vector<SelectTarget> targets_;
};

}  // namespace xl
