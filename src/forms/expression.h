#pragma once

#include "platform/decimal.h"
#include "platform/result.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace xl {

// The arithmetic of a computed field: numbers, names of columns and computed
// fields, + - * /, a leading minus, parentheses, and blanks anywhere between
// them. Multiplication and division bind tighter than addition and
// subtraction; operators of one level go from left to right.
//
// Evaluation is exact decimal arithmetic. A NULL operand makes the result
// NULL. A division by zero or by NULL also gives NULL, which the form shows
// as an empty field: a share of a zero total, or a ratio without a divisor,
// has no meaningful figure, and an empty field does not pass one off as 0.
class Expression {
public:
  // Limits that keep the reading linear and its recursion shallow.
  static constexpr qsizetype kMaxLength = 10000;  // characters
  static constexpr int kMaxDepth = 100;           // nested parentheses and leading minus signs

  // Reads an expression text; a failure saying what is wrong and where
  // when it is not one or lies beyond the limits.
  static Result<Expression> parse(const QString& text);

  // The names the expression reads, each once, in order of first use.
  QStringList names() const;
  // Evaluates with `valueOf` giving each name's current value.
  Decimal evaluate(const std::function<Decimal(const QString&)>& valueOf) const;

private:
  // One step of the expression in postfix order, run on a stack.
  struct Step {
    enum class Kind { Number, Name, Add, Subtract, Multiply, Divide, Negate };
    Kind kind;
    Decimal number;
    QString name;
  };
  class Parser;

  std::vector<Step> steps_;
};

}  // namespace xl
