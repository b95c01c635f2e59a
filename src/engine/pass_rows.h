#pragma once

#include "engine/number_checks.h"
#include "platform/sql_fragment.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace xl {

class AggregatePass;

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
  // read with workers: ReadWorkers): a statement that returns the least
  // and the greatest rowid of the table of `alias` between which the parts
  // divide the rowids (NULL for no row), and the rows of the pass whose
  // rowid in that table lies between `first` and `last`. Empty: in one
  // statement.
  SqlFragment rowidBounds = {};
  std::function<SqlFragment(long long first, long long last)> rowsBetween = {};
};

// The kind of the keys by which rows find their owner's rows: whole
// numbers, or texts (equal when their bytes are, as SQLite compares texts).
// A key of another kind (NULL; a text, or a number) has no owner, as no key
// of the owner equals it.
enum class KeyKind { WholeNumbers, Texts };

// The rows of a pass of its own: `rows`, the FROM and WHERE clauses of the
// rows that every figure reads.
//
// By shape (RowShape), the pass evaluates its conditions once per shape of
// its rows rather than once per row: the statement groups the rows by
// `shape` and sums per shape, and a second one evaluates the conditions on
// the first row of each shape, which decides the class of all its rows.
// Where the rows have few shapes, this spares testing every condition on
// every row. Summed values are computed on every row, so none may fail on
// rows that no figure takes (a division by a column). Run it in one
// snapshot of the database (SqlConnection::beginRead): a first row that
// another program changes between the two statements would carry the rows
// of its shape into its new class.
//
// Kept by key (keepingClassesBy), the pass leaves each of its rows' class
// behind by the row's key, for the passes whose rows are attributed to its
// rows (AttributedRows, LinkedRows): about 16 bytes a row, until
// AggregatePass::releaseRowClasses(); with text keys the store keeps each
// key's text too. Rows attributed take their classes as they would by
// conditions, also from a pass by shape. SQLite only.
class OwnRows {
public:
  OwnRows(SqlFragment rows) : rows_(std::move(rows)) {}
  OwnRows(SqlFragment rows, RowShape shape);

  // These rows, each leaving its class by `key` (unique among them) of
  // kind `keys`.
  OwnRows keepingClassesBy(SqlFragment key, KeyKind keys = KeyKind::WholeNumbers) &&;

  const SqlFragment& rows() const { return rows_; }
  const std::optional<RowShape>& shape() const { return shape_; }
  // The key by which the rows leave their classes; empty when they keep none.
  const SqlFragment& keptKey() const { return keptKey_; }
  bool keepsClasses() const { return !keptKey_.isEmpty(); }
  KeyKind keptKeys() const { return keptKeys_; }

private:
  SqlFragment rows_;
  std::optional<RowShape> shape_;
  SqlFragment keptKey_;
  KeyKind keptKeys_ = KeyKind::WholeNumbers;
};

// Rows that each belong to one row of `owner`, as in "FROM owner's rows
// JOIN rows ON owner's kept key = key"; a row of no owner's row counts
// nowhere. Instead of joining, the pass reads its rows alone, each in the
// class that the owner's pass left for its row by its key (`owner` keeps
// its rows' classes: OwnRows::keepingClassesBy, with keys of the kind of
// `key`): the owner's conditions are evaluated once per owner's row, not
// once per row here. The pass's conditions and summed values read the rows'
// own columns, the owner's conditions the owner's: the owner's pass
// evaluates those too, so a figure's owner's conditions become conditions
// of `owner`. `ownerRows`: the conditions that every row's owner's row must
// meet. SQLite only; the owner runs first.
struct AttributedRows {
  SqlFragment rows;
  SqlFragment key;
  AggregatePass& owner;
  AllOf ownerRows = {};
};

// The table between the rows of a pass and their owner's rows: each row
// belongs to the row of `rows` whose `key` (unique among them, of kind
// `keys`) equals the row's key, and that one to the owner's row whose kept
// key equals its `ownerKey`. `numbers`: the columns of the table between
// tested in every row it reads (AggregatePass::checkNumbers()), since a key
// there that is no number finds no owner.
struct OwnerLink {
  SqlFragment rows;
  SqlFragment key;
  KeyKind keys;
  SqlFragment ownerKey;
  NumberChecks numbers = {};
};

// Rows that belong to the owner's rows through `link`, as in "FROM owner's
// rows JOIN link's rows ON owner's kept key = link.ownerKey JOIN rows ON
// link.key = key". Instead of joining, a first statement reads the link's
// rows alone and leaves each the class of its owner's row by link.key, for
// owner's rows that meet `ownerRows` (about 26 bytes a row with text keys,
// until run() ends); the rows then take their classes from there, as
// AttributedRows take them from the owner. SQLite only; the owner runs
// first.
struct LinkedRows {
  SqlFragment rows;
  SqlFragment key;
  AggregatePass& owner;
  AllOf ownerRows;
  OwnerLink link;
};

}  // namespace xl
