#pragma once

#include "platform/decimal.h"

#include <QString>
#include <QVariant>
#include <variant>

namespace xl {

// One field value: NULL, a text or an exact number. Whole numbers are held
// as decimals without fraction digits.
class Value {
public:
  Value() = default;  // NULL
  Value(const Decimal& d) {
    if (!d.isNull()) data_ = d;
  }
  Value(const Int& i) {
    if (!i.isNull()) data_ = Decimal(i);
  }
  Value(int i) : data_(Decimal(i)) {}
  Value(long long i) : data_(Decimal(i)) {}
  Value(const QString& text) : data_(text) {}
  Value(const char* text) : data_(QString::fromUtf8(text)) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(data_); }
  bool isText() const { return std::holds_alternative<QString>(data_); }
  bool isNumber() const { return std::holds_alternative<Decimal>(data_); }

  // A number, or a text that parses as one; NULL otherwise.
  Decimal toDecimal() const;
  Int toInt() const { return toDecimal().toInt(); }
  // The text, or a number's exact text; "" for NULL.
  QString toText() const;

  // A QVariant for binding into SQL: NULL, a QString, or the number's exact
  // text (or a qlonglong when it is whole).
  QVariant toSqlParameter() const;

  bool sameAs(const Value& other) const;

private:
  std::variant<std::monostate, QString, Decimal> data_;
};

}  // namespace xl
