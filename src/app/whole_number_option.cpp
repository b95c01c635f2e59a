/*
 * Reads a bounded whole number from an option's text.
 */
#include "app/whole_number_option.h"

#include <QRegularExpression>

namespace xl {

std::optional<long long> wholeNumberOption(const QString& text, long long low, long long high) {
  // Eighteen digits always fit in 64 bits, so toLongLong cannot overflow.
  static const QRegularExpression digits(QRegularExpression::anchoredPattern(u"-?[0-9]{1,18}"));
  if (!digits.match(text).hasMatch()) return std::nullopt;
  const long long value = text.toLongLong();
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace xl
