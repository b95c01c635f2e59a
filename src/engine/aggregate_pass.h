#pragma once

#include "platform/select_into.h"
#include "platform/sql_fragment.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace xl {

class SqliteRowClasses;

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

// What of a row decides which conditions of a pass it meets: expressions
// over its columns such that rows alike in every key meet the same
// conditions. `alias` names the table whose rows are sorted by shape; each
// of its rows appears once among the rows of the pass.
struct RowShape {
  QString alias;
  std::vector<SqlFragment> keys;
  // Where the conditions read more than the rows of the pass: those rows
  // with what the conditions read joined to them (each row still once),
  // the keys deciding what each row finds there. Only the evaluation of the
  // conditions on the shapes' first rows reads them. Empty: the rows of the
  // pass.
  SqlFragment classifiedRows = {};
  // Where the rows may be read in two parts at the same time (SQLite, in a
  // read with workers: ReadWorkers): the table of `alias`, and the rows of
  // the pass whose rowid in that table lies between `first` and `last`.
  // Empty: in one statement.
  QString table = {};
  std::function<SqlFragment(long long first, long long last)> rowsBetween = {};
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
// filter of the rows. A pass by shape (RowShape) finds the classes with
// fewer evaluations of the conditions, the figures being the same.
//
// Sums are exact decimal sums on either database: PostgreSQL groups the rows
// by the conditions (or the shape) and sums numerics; SQLite runs the
// registered aggregate xl_class_sums or xl_shape_sums
// (platform/sqlite_exact_sum.h). The classes' sums are added exactly, and
// each figure is read as selectInto() reads a value.
class AggregatePass {
public:
  // `rows`: the FROM and WHERE clauses of the rows that every figure reads.
  explicit AggregatePass(SqlFragment rows);
  // A pass that evaluates its conditions once per shape of its rows rather
  // than once per row: the statement groups the rows by `shape` and sums per
  // shape, and a second one evaluates the conditions on the first row of
  // each shape, which decides the class of all its rows. Where the rows have
  // few shapes, this spares testing every condition on every row. Summed
  // values are computed on every row, so none may fail on rows that no
  // figure takes (a division by a column). Rows attributed to this pass's
  // rows take their classes as they would by conditions. Run it in one
  // snapshot of the database (SqlConnection::beginRead): a first row that
  // another program changes between the two statements would carry the
  // rows of its shape into its new class.
  AggregatePass(SqlFragment rows, RowShape shape);
  // A pass over rows that each belong to one row of `owner`, as in
  // "FROM owner's rows JOIN rows ON ownerKey = key", `ownerKey` unique among
  // the owner's rows; a row of no owner's row counts nowhere. Instead of
  // joining, the owner's pass leaves each of its rows' class behind by its
  // key (for the duration of the owner, about 16 bytes a row) and this pass
  // reads its rows alone, each in the class of its owner's row: the owner's
  // conditions are evaluated once per owner's row, not once per row here.
  // Its conditions and summed values read the rows' own columns, the
  // owner's conditions the owner's. SQLite only; the owner runs first. Keys
  // are whole numbers, or with KeyKind::Texts texts (equal when their bytes
  // are, as SQLite compares texts; the owner then keeps each key's text
  // too): a row whose key is of another kind (NULL; a text, or a number)
  // has no owner, as no key of the owner equals it.
  // `ownerRows`: the conditions that every row's owner's row must meet.
  enum class KeyKind { WholeNumbers, Texts };
  AggregatePass(SqlFragment rows, SqlFragment key, AggregatePass& owner, SqlFragment ownerKey,
                const AllOf& ownerRows = {}, KeyKind keys = KeyKind::WholeNumbers);
  // The table between the rows of a pass and their owner's rows: each row
  // belongs to the row of `rows` whose `key` (unique among them, of kind
  // `keys`) equals the row's key, and that one to the owner's row whose key
  // equals its `ownerKey`.
  struct Link {
    SqlFragment rows;
    SqlFragment key;
    KeyKind keys;
    SqlFragment ownerKey;
  };
  // A pass over rows that belong to the owner's rows through `link`, as in
  // "FROM owner's rows JOIN link's rows ON ownerKey = link.ownerKey JOIN
  // rows ON link.key = key". Instead of joining, a first statement reads the
  // link's rows alone and leaves each the class of its owner's row by
  // link.key, for owner's rows that meet `ownerRows` (about 26 bytes a row
  // with text keys, until run() ends); the rows then take their classes from
  // there. `ownerKeys`: the kind of the owner's keys. SQLite only.
  AggregatePass(SqlFragment rows, SqlFragment key, AggregatePass& owner, SqlFragment ownerKey, const AllOf& ownerRows,
                Link link, KeyKind ownerKeys = KeyKind::WholeNumbers);
  ~AggregatePass();

  // Number of rows meeting `conditions` whose owner's row meets
  // `ownerConditions`. On a pass without owner the rows carry the owner's
  // columns themselves, and both are conditions on them alike.
  void count(SelectTarget target, const AllOf& conditions = {}, const AllOf& ownerConditions = {});
  // Sum of `expression` over the rows meeting `conditions` whose owner's
  // row meets `ownerConditions`.
  void sum(Decimal& target, const SqlFragment& expression, const AllOf& conditions = {},
           const AllOf& ownerConditions = {});

  // Runs the statement; on success every target gets its figure. When the
  // statement fails, or a summed value that is no finite number is met in a
  // row that a figure takes, every target keeps its value; a figure that its
  // target cannot take fails the pass there, the targets before it having
  // their figures, as selectInto() does. Both failures are recorded as a
  // database error would be. A pass without figures reads nothing. Returns
  // whether it succeeded.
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
  // The rows of one class and the sum of each expression over them;
  // nullopt where a value was no finite number.
  struct Class {
    unsigned long long conditions = 0;  // bit i: condition i holds
    long long rows = 0;
    std::vector<std::optional<Decimal>> sums;
  };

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
  // The classes of the statement; by shape, the first row of each (as text)
  // in `firstRows`, and no conditions yet.
  std::optional<std::vector<Class>> readClasses(SqlConnection& db, const SqlFragment& statement,
                                                std::vector<QString>* firstRows) const;
  // Gives each class read by shape the conditions that its first row meets.
  bool classifyShapes(SqlConnection& db, const std::vector<QString>& firstRows, std::vector<Class>& classes) const;
  // The statement over `rows`, leaving the rows' classes in `kept` where
  // this pass leaves them.
  SqlFragment statement(const SqlConnection& db, const SqlFragment& rows, const SqliteRowClasses* kept) const;
  // Whether run() reads the rows in parts (RowShape::rowsBetween).
  bool readsInParts(const SqlConnection& db) const;
  // readClasses() of the rows in two parts of their rowids at the same
  // time, each part's classes left in a store of its own, then all in the
  // pass's store, the second part's shapes after the first's; of `whole`,
  // the statement over all rows, where the table is empty.
  std::optional<std::vector<Class>> readClassesInParts(SqlConnection& db, const SqlFragment& whole,
                                                       std::vector<QString>* firstRows) const;
  // Leaves the link's rows their owners' classes.
  bool linkRows(SqlConnection& db) const;
  // Installs SQLite's class aggregates on `db`, recording the failure.
  static bool haveClassSums(SqlConnection& db);
  // `finished`, the result of making the classes that `statement` left in a
  // store readable; a failure is recorded as the statement's.
  static bool storeFinished(SqlConnection& db, bool finished, const SqlFragment& statement);

  SqlFragment rows_;
  SqlFragment key_;                           // with an owner or rows attributed: this pass's key of its rows
  AggregatePass* owner_ = nullptr;            // with an owner
  unsigned long long ownerRows_ = 0;          // with an owner: the owner's conditions of every figure
  std::unique_ptr<SqliteRowClasses> kept_;    // with rows attributed: the classes of its rows by key
  std::optional<Link> link_;                  // with rows linked to the owner's
  std::unique_ptr<SqliteRowClasses> linked_;  // with rows linked: the link's rows' classes by key
  std::optional<RowShape> shape_;             // by shape
  std::vector<SqlFragment> conditions_;       // distinct
  std::vector<SqlFragment> expressions_;      // distinct
  std::vector<Figure> figures_;
  std::vector<SelectTarget> targets_;
};

}  // namespace xl
