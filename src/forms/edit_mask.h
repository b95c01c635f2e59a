#pragma once

#include "platform/decimal.h"

#include <QString>
#include <optional>

namespace xl {

// The edit mask of a number field: each '#' (or '0') is one digit position,
// and one '.' separates the integer positions from the fraction positions.
// "####.0" takes up to 4 integer digits and 1 fraction digit.
class EditMask {
public:
  // nullopt for a mask with other characters, or without digit positions.
  static std::optional<EditMask> parse(const QString& mask);

  // The number a typed text enters, or nullopt when the mask refuses it.
  // Blanks around the text are ignored and the empty text enters NULL. Only
  // digits and one point are accepted: the masks have no sign position. The
  // value must fit the positions; leading zeros of the integer part and
  // trailing zeros of the fraction take none ("012.50" fits "###.0").
  std::optional<Decimal> accept(const QString& text) const;

private:
  int integerDigits_ = 0;
  int fractionDigits_ = 0;
};

}  // namespace xl
