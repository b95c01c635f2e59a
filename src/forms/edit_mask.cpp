/*
 * Counts a mask's digit positions on each side of the point, then holds typed text against these
 * two limits.
 */
#include "forms/edit_mask.h"

namespace xl {

std::optional<EditMask> EditMask::parse(const QString& mask) {
  EditMask result;
  bool inFraction = false;
  for (QChar c : mask) {
    if (c == u'#' || c == u'0')
      ++(inFraction ? result.fractionDigits_ : result.integerDigits_);
    else if (c == u'.' && !inFraction)
      inFraction = true;
    else
      return std::nullopt;
  }
  if (result.integerDigits_ + result.fractionDigits_ == 0) return std::nullopt;
  return result;
}

std::optional<Decimal> EditMask::accept(const QString& text) const {
  const QString typed = text.trimmed();
  for (QChar c : typed)
    if (!(c >= u'0' && c <= u'9') && c != u'.') return std::nullopt;
  std::optional<Decimal> value = Decimal::parse(typed);
  if (!value || value->isNull()) return value;
  // Rounding must not change the value: with one fraction digit 12.50 passes and 12.55 is refused.
  if (!value->rounded(fractionDigits_).sameAs(*value)) return std::nullopt;
  const Decimal whole = value->truncated(0);
  // A zero integer part takes no position, so "0.5" fits the mask ".0".
  const qsizetype wholeDigits = whole.isZero() ? 0 : whole.toString().size();
  if (wholeDigits > integerDigits_) return std::nullopt;
  return value;
}

}  // namespace xl
