#pragma once

#include "platform/decimal.h"
#include "platform/sql_connection.h"

#include <QString>
#include <variant>
#include <vector>

namespace xl {

// A variable that receives one column of a single-row read.
class SelectTarget {
public:
  SelectTarget(Int& target) : target_(&target) {}
  SelectTarget(Decimal& target) : target_(&target) {}
  SelectTarget(QString& target) : target_(&target) {}

  // False, the variable unchanged, when the value is no finite number for
  // a number variable, or a whole number beyond 64 bits for an Int.
  bool assign(const QVariant& value) const;

private:
  std::variant<Int*, Decimal*, QString*> target_;
};

// Fraction digits at which a decimal read from the database is carried.
// SQLite hands back sums and quotients as binary floats (taken at 15
// significant digits), PostgreSQL as exact numerics; rounding both to the
// same fraction digits makes the two databases give the same values.
// Stored columns have at most two fraction digits, so they are not changed.
inline constexpr int kReadFractionDigits = 6;

// Single-row read into variables, column by column in the order of the
// targets. When the statement fails, finds no row or finds more than one,
// every target keeps its value. Returns whether the statement completed
// with exactly one row (the connection's sqlStatus() tells the rest). A
// value that a target cannot take fails the read as a database error would
// (SqlConnection::recordError); the targets before it have their values.
bool selectInto(SqlConnection& db, const QString& sql, const std::vector<Value>& params,
                const std::vector<SelectTarget>& targets);

// The same with a row read elsewhere by `sql` (for the message), from its
// column `first` on.
bool assignRow(SqlConnection& db, const std::vector<QVariant>& row, size_t first,
               const std::vector<SelectTarget>& targets, const QString& sql);

}  // namespace xl
