/*
 * Turns a field value into the forms callers need, each conversion trying the number, then the
 * text, and falling through to NULL.
 */
#include "platform/value.h"

namespace xl {

Decimal Value::toDecimal() const {
  if (auto d = std::get_if<Decimal>(&data_)) return *d;
  if (auto t = std::get_if<QString>(&data_)) return Decimal::fromText(*t);
  return Decimal();
}

QString Value::toText() const {
  if (auto d = std::get_if<Decimal>(&data_)) return d->toString();
  if (auto t = std::get_if<QString>(&data_)) return *t;
  return QString();
}

QVariant Value::toSqlParameter() const {
  if (auto d = std::get_if<Decimal>(&data_)) {
    // 12 is bound as an integer; 12.5, or a whole number too large for Int, as its text.
    if (d->rounded(0).sameAs(*d) && d->fitsInt()) return QVariant(d->toInt().value());
    return QVariant(d->toString());
  }
  if (auto t = std::get_if<QString>(&data_)) return QVariant(*t);
  return QVariant();
}

bool Value::sameAs(const Value& other) const {
  // Two NULLs are the same, unlike in SQL; a text never equals a number.
  if (isNull() || other.isNull()) return isNull() && other.isNull();
  if (isNumber() && other.isNumber()) return toDecimal().sameAs(other.toDecimal());
  if (isText() && other.isText()) return toText() == other.toText();
  return false;
}

}  // namespace xl
