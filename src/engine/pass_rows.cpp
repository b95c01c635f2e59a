/*
 * Prepares the conditions and rows that a pass is built from, dropping empty conditions, which
 * would otherwise take a bit and reach the SQL as "()".
 */
#include "engine/pass_rows.h"

namespace xl {

AllOf::AllOf(const SqlFragment& condition) {
  if (!condition.isEmpty()) conditions_.push_back(condition);
}

AllOf::AllOf(std::initializer_list<SqlFragment> conditions) {
  for (const SqlFragment& c : conditions)
    if (!c.isEmpty()) conditions_.push_back(c);
}

OwnRows::OwnRows(SqlFragment rows, RowShape shape) : rows_(std::move(rows)), shape_(std::move(shape)) {
  Q_ASSERT_X(!shape_->keys.empty(), "OwnRows", "a shape has keys");
}

// Moves out of this object, so call it on a temporary or on one no longer needed.
OwnRows OwnRows::keepingClassesBy(SqlFragment key, KeyKind keys) && {
  Q_ASSERT_X(!key.isEmpty(), "OwnRows", "rows keep their classes by a key");
  keptKey_ = std::move(key);
  keptKeys_ = keys;
  return std::move(*this);
}

}  // namespace xl
