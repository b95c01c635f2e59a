#pragma once

#include "engine/pass_rows.h"
#include "engine/statement_form.h"
#include "platform/select_into.h"

#include <memory>
#include <optional>
#include <vector>

namespace xl {

class SqliteRowClasses;

// Several figures over the same rows, read by one statement in one pass.
// Each figure aggregates only the rows that meet all its conditions. What
// the pass reads is its own rows (OwnRows), or rows attributed to an owner
// pass's rows by key (AttributedRows) or through a table between them
// (LinkedRows).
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
// filter of the rows. A pass by shape (RowShape) finds the classes with
// fewer evaluations of the conditions, the figures being the same.
//
// Sums are exact decimal sums on either database, in the statement form of
// the connection's dialect (StatementForm): PostgreSQL groups the rows by
// the conditions (or the shape) and sums numerics; SQLite runs the
// registered aggregate xl_class_sums (engine/sqlite_class_sums.h) or
// xl_shape_sums (engine/sqlite_shape_sums.h). The classes' sums are added
// exactly, and each figure is read as selectInto() reads a value.
class AggregatePass {
public:
  explicit AggregatePass(const OwnRows& rows);
  explicit AggregatePass(AttributedRows rows);
  explicit AggregatePass(LinkedRows rows);
  ~AggregatePass();

  // Number of rows meeting `conditions` whose owner's row meets
  // `ownerConditions`. On a pass without owner the rows carry the owner's
  // columns themselves, and both are conditions on them alike; on a pass
  // of rows attributed to an owner, the owner's pass evaluates
  // `ownerConditions` among its own.
  void count(SelectTarget target, const AllOf& conditions = {}, const AllOf& ownerConditions = {});
  // Sum of `expression` over the rows meeting `conditions` whose owner's
  // row meets `ownerConditions`.
  void sum(Decimal& target, const SqlFragment& expression, const AllOf& conditions = {},
           const AllOf& ownerConditions = {});
  // Tests `checks`' columns in every row the statement reads (of a pass of
  // attributed or linked rows, every row that has an owner): a value that
  // is no number fails the pass, whatever its conditions make of it, with
  // the failure that checks.name gives its row.
  void checkNumbers(NumberChecks checks);

  // Runs the statement; on success every target gets its figure. When the
  // statement fails, or a summed value that is no finite number is met in a
  // row that a figure takes, every target keeps its value; a figure that its
  // target cannot take fails the pass there, the targets before it having
  // their figures, as selectInto() does. Both failures are recorded as a
  // database error would be, as is a checked value that is no number
  // (checkNumbers()). A pass without figures reads nothing. Returns whether
  // it succeeded.
  bool run(SqlConnection& db) const;
  // Gives back the memory of the classes that run() left for the rows
  // attributed to this pass's rows, once they have all run.
  void releaseRowClasses();

private:
  struct Figure {
    int value;                           // index of the summed expression; -1 for a count
    unsigned long long conditions;       // bit i: condition i must hold
    unsigned long long ownerConditions;  // bit i: the owner's condition i must hold
  };

  void add(int value, SelectTarget target, const AllOf& conditions, const AllOf& ownerConditions);
  unsigned long long conditionBits(const AllOf& conditions);
  // Whether the rows are sorted by shape: a pass without conditions has one
  // class and needs no shapes.
  bool byShape() const { return shape_ && !conditions_.empty(); }
  // A figure's bits in the classes that the statement returns.
  unsigned long long classBits(const Figure& figure) const;
  // The summed values of the statement, one per distinct expression. An
  // expression computed row by row (a product, a rate division) is computed
  // only on the rows that meet the conditions all its figures share, and is
  // NULL elsewhere: those rows fall in classes that none of its figures
  // reads. A plain column is read as it is, which costs less than testing
  // the conditions again.
  std::vector<SqlFragment> summedValues() const;
  // What the statement over `rows` reads, leaving the rows' classes in
  // `kept` where this pass leaves them.
  ClassStatement classStatement(const SqlFragment& rows, const SqliteRowClasses* kept) const;
  // Whether run() reads the rows in parts (RowShape::rowsBetween).
  bool readsInParts(const SqlConnection& db) const;
  // The classes of the rows in two parts of their rowids at the same time,
  // each part's classes left in a store of its own, then all in the pass's
  // store, the second part's shapes after the first's; of `whole`, the
  // statement over all rows, where the table is empty.
  std::optional<std::vector<PassClass>> readClassesInParts(SqlConnection& db, const ClassStatement& whole,
                                                           std::vector<QString>* firstRows,
                                                           QString* unreadableRow) const;
  // Gives each class read by shape the conditions that its first row meets.
  bool classifyShapes(SqlConnection& db, const std::vector<QString>& firstRows, std::vector<PassClass>& classes) const;
  // Leaves the link's rows their owners' classes.
  bool linkRows(SqlConnection& db) const;
  // `finished`, the result of making the classes that `statement` left in a
  // store readable; a failure is recorded as the statement's.
  static bool storeFinished(SqlConnection& db, bool finished, const SqlFragment& statement);
  // Records the failure that names what `checks` found in the row of id
  // `row`, which `statement` reported; false.
  static bool unreadableNumber(SqlConnection& db, const NumberChecks& checks, const QString& row,
                               const SqlFragment& statement);

  SqlFragment rows_;
  std::optional<RowShape> shape_;             // by shape
  SqlFragment key_;                           // kept or attributed: the key of the rows
  AggregatePass* owner_ = nullptr;            // attributed
  unsigned long long ownerRows_ = 0;          // attributed: the owner's conditions of every figure
  std::unique_ptr<SqliteRowClasses> kept_;    // kept: the classes of its rows by key
  std::optional<OwnerLink> link_;             // linked to the owner's rows
  std::unique_ptr<SqliteRowClasses> linked_;  // linked: the link's rows' classes by key
  std::vector<SqlFragment> conditions_;       // distinct
  std::vector<SqlFragment> expressions_;      // distinct
  NumberChecks checks_;
  std::vector<Figure> figures_;
  std::vector<SelectTarget> targets_;
};

}  // namespace xl
