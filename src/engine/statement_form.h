#pragma once

#include "engine/number_checks.h"
#include "engine/pass_rows.h"
#include "platform/decimal.h"
#include "platform/sql_connection.h"

#include <QString>

#include <optional>
#include <vector>

namespace xl {

// The rows of one class of a pass and the sum of each summed value over
// them; nullopt where a value was no finite number.
struct PassClass {
  unsigned long long conditions = 0;  // bit i: condition i holds
  long long rows = 0;
  std::vector<std::optional<Decimal>> sums;
};

// What one statement of a pass reads: `rows` sorted into classes by
// `conditions`, or by `shape` into shapes, each summing `values`.
struct ClassStatement {
  // Where the rows' classes live by their key (SQLite's stores,
  // engine/sqlite_row_classes.h).
  enum class Store {
    None,       // nowhere
    Kept,       // each row leaves its class (or shape) in the store
    Attributed  // each row takes its owner's class from the store
  };

  SqlFragment rows;
  std::vector<SqlFragment> conditions;  // by conditions
  std::vector<SqlFragment> values;
  const RowShape* shape = nullptr;  // by shape: no conditions
  Store store = Store::None;
  long long storeId = 0;  // with a store
  SqlFragment key;        // with a store: the rows' key
  // The columns tested in every row; nullptr or empty for none.
  const NumberChecks* checks = nullptr;
};

// How the statements of a pass are written and read on one database; the
// connection's dialect chooses it (of()).
class StatementForm {
public:
  virtual ~StatementForm() = default;

  static const StatementForm& of(Dialect dialect);

  // The statement that returns the classes of `statement`.
  virtual SqlFragment classes(const SqlConnection& db, const ClassStatement& statement) const = 0;
  // The classes that `sql`, written by classes(), returns, in the order
  // returned; by shape the first row of each (as text) in `firstRows`, and
  // no conditions yet; the id of a row whose checked values were no
  // numbers in `unreadableRow` (as rowId() gives it), left as it is when
  // there is none. nullopt, recorded on `db`, when the statement fails.
  virtual std::optional<std::vector<PassClass>> readClasses(SqlConnection& db, const SqlFragment& sql,
                                                            const ClassStatement& statement,
                                                            std::vector<QString>* firstRows,
                                                            QString* unreadableRow) const = 0;
  // A row's id among the rows of `alias`, its text the one that
  // readClasses() gives a first row, and the filter that takes the rows
  // of `firstRows` alone by that id (`id`: the column holding it).
  virtual QString rowId(const QString& alias) const = 0;
  virtual QString rowIdText(const QString& id) const = 0;
  virtual SqlFragment amongRows(const std::vector<QString>& firstRows) const = 0;
};

}  // namespace xl
