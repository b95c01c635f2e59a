/*
 * Reduces a pattern to a few counts in parse() and renders numbers from those counts. format()
 * rounds first, then pads, groups and trims the digit text before joining sign and fraction;
 * formatUngrouped() takes the same path on a copy. spreadsheetFormat() edits the stored pattern
 * text instead of using the counts.
 */
#include "forms/display_format.h"

#include <algorithm>

namespace xl {

std::optional<DisplayFormat> DisplayFormat::parse(const QString& format) {
  DisplayFormat result;
  if (format.isEmpty() || format.compare(u"[general]", Qt::CaseInsensitive) == 0) return result;
  result.general_ = false;
  result.pattern_ = format;
  bool inFraction = false;
  int integerPositions = 0;
  int firstMandatoryInteger = -1;  // position of the leftmost '0' before the point
  for (QChar c : format) {
    if (c == u'#' || c == u'0') {
      if (inFraction) {
        ++result.fractionDigits_;
        // A '0' makes the fraction positions to its left mandatory too: ".#0" gives 2, ".0#" gives
        // 1.
        if (c == u'0') result.mandatoryFractionDigits_ = result.fractionDigits_;
      } else {
        if (c == u'0' && firstMandatoryInteger < 0) firstMandatoryInteger = integerPositions;
        ++integerPositions;
      }
    } else if (c == u',' && !inFraction) {
      result.grouping_ = true;
    } else if (c == u'.' && !inFraction) {
      inFraction = true;
    } else {
      return std::nullopt;
    }
  }
  if (integerPositions + result.fractionDigits_ == 0) return std::nullopt;
  // "#000" has 4 positions with its first '0' at position 1, so at least 4 - 1 = 3 digits show.
  if (firstMandatoryInteger >= 0) result.minimumIntegerDigits_ = integerPositions - firstMandatoryInteger;
  result.minimumIntegerDigits_ = std::max(result.minimumIntegerDigits_, 1);
  return result;
}

QString DisplayFormat::formatUngrouped(const Decimal& value) const {
  DisplayFormat ungrouped = *this;
  ungrouped.grouping_ = false;
  return ungrouped.format(value);
}

QString DisplayFormat::format(const Decimal& value) const {
  if (value.isNull()) return QString();
  if (general_) return value.toString();

  // Rounding before the split lets a carry reach the integer part: 999.996 with "#,##0.00" becomes
  // 1000.00, then "1,000.00".
  const Decimal rounded = value.rounded(fractionDigits_);
  const QString digits = rounded.abs().toFixed(fractionDigits_);
  const qsizetype point = digits.indexOf(u'.');
  QString integer = point < 0 ? digits : digits.left(point);
  QString fraction = point < 0 ? QString() : digits.mid(point + 1);

  integer = integer.rightJustified(minimumIntegerDigits_, u'0');
  // Working from the right keeps the remaining positions valid: 1234567 gets commas at 4, then at
  // 1.
  if (grouping_)
    for (qsizetype at = integer.size() - 3; at > 0; at -= 3) integer.insert(at, u',');
  while (fraction.size() > mandatoryFractionDigits_ && fraction.endsWith(u'0')) fraction.chop(1);

  QString text = rounded.sign() < 0 ? QStringLiteral("-") + integer : integer;
  if (!fraction.isEmpty()) text += u'.' + fraction;
  return text;
}

QString DisplayFormat::spreadsheetFormat(bool percent) const {
  if (general_) return percent ? QStringLiteral("0.##########%") : QStringLiteral("General");
  QString result = pattern_;
  const qsizetype point = result.indexOf(u'.');
  const QString integer = point < 0 ? result : result.left(point);
  // The last '#' before the point becomes '0'; ".00" has none there and becomes "0.00".
  if (!integer.contains(u'0')) {
    const qsizetype lastDigit = integer.lastIndexOf(u'#');
    if (lastDigit >= 0)
      result[lastDigit] = u'0';
    else
      result.prepend(u'0');
  }
  return percent ? result + u'%' : result;
}

QString DisplayFormat::format(const Value& value) const {
  if (value.isText()) return value.toText();
  return format(value.toDecimal());
}

}  // namespace xl
