#pragma once

#include "platform/value.h"

#include <QString>
#include <vector>

namespace xl {

// A piece of SQL text with ? placeholders and the values bound to them, in
// the order of the placeholders. Joining fragments joins their values in
// the same order, so a statement built from fragments binds correctly
// however its parts are arranged.
struct SqlFragment {
  QString text;
  std::vector<Value> params;

  SqlFragment() = default;
  SqlFragment(const char* sql) : text(QString::fromUtf8(sql)) {}
  SqlFragment(QString sql, std::vector<Value> values = {}) : text(std::move(sql)), params(std::move(values)) {}

  bool isEmpty() const { return text.isEmpty(); }
  SqlFragment& operator+=(const SqlFragment& other);
};

// Plain concatenation of the texts.
SqlFragment operator+(SqlFragment a, const SqlFragment& b);
// "(a AND b)" and "(a OR b)"; an empty operand stands for no condition.
SqlFragment operator&&(const SqlFragment& a, const SqlFragment& b);
SqlFragment operator||(const SqlFragment& a, const SqlFragment& b);
// The fragments joined by `separator`.
SqlFragment joined(const std::vector<SqlFragment>& parts, const QString& separator);

}  // namespace xl
