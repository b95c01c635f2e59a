/*
 * Implements exact decimal arithmetic on a big-integer mantissa and a count of decimal places,
 * where an absent value stands for null. Results built from a Scaled pass through normalized(), so
 * stored values have no negative scale and no trailing fractional zeros, which the formatting and
 * scaling code relies on. Null operands make arithmetic results null and ordinary comparisons
 * false. Addition, subtraction and multiplication are exact, while division and rounded() share
 * divideRounded().
 */
#include "platform/decimal.h"

#include "platform/checked_arithmetic.h"

#include <double-conversion/double-to-string.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace xl {

namespace {

using Mantissa = Decimal::Mantissa;

// Significant digits carried by a quotient.
constexpr int kQuotientDigits = 28;

// A negative exponent yields 1, so callers must order their subtraction to keep it non-negative or
// branch on the sign first.
Mantissa powerOfTen(int exponent) {
  Mantissa result = 1;
  for (int i = 0; i < exponent; ++i) result *= 10;
  return result;
}

int digitCount(const Mantissa& m) {
  if (m == 0) return 1;
  Mantissa a = m < 0 ? Mantissa(-m) : m;
  return static_cast<int>(a.str().size());
}

// Divides and rounds half away from zero.
Mantissa divideRounded(const Mantissa& numerator, const Mantissa& denominator) {
  Mantissa q = numerator / denominator;  // truncates toward zero
  Mantissa r = numerator % denominator;
  Mantissa twiceRemainder = r < 0 ? Mantissa(-2 * r) : Mantissa(2 * r);
  Mantissa absDenominator = denominator < 0 ? Mantissa(-denominator) : denominator;
  // Doubling the remainder avoids fractions: -7 / 2 gives q = -3 and r = -1, and 2 >= 2 moves q to
  // -4. The sign comes from the operands because q can be 0, as in -1 / 2, which becomes -1.
  if (twiceRemainder >= absDenominator) {
    bool negative = (numerator < 0) != (denominator < 0);
    q += negative ? -1 : 1;
  }
  return q;
}

}  // namespace

Decimal::Decimal(int whole) : Decimal(static_cast<long long>(whole)) {}
Decimal::Decimal(long long whole) : value_(Scaled{Mantissa(whole), 0}) {}
// A null Int leaves value_ empty, so null carries over instead of becoming 0.
Decimal::Decimal(const Int& whole) {
  if (!whole.isNull()) value_ = Scaled{Mantissa(whole.value()), 0};
}
Decimal::Decimal(Scaled scaled) : value_(normalized(std::move(scaled))) {}

// Keeps the value while changing its form: mantissa 1500 with scale 2 becomes 15 with scale 0, and
// 15 with scale -2 becomes 1500 with scale 0. Zero returns early, since the first loop would
// otherwise run through its whole scale.
Decimal::Scaled Decimal::normalized(Scaled s) {
  if (s.mantissa == 0) return Scaled{0, 0};
  while (s.scale > 0 && s.mantissa % 10 == 0) {
    s.mantissa /= 10;
    --s.scale;
  }
  while (s.scale < 0) {
    s.mantissa *= 10;
    ++s.scale;
  }
  return s;
}

// Blank text succeeds with a null Decimal, whereas nullopt means malformed or overlong text. "5."
// and ".5" are accepted; exponents and grouping separators are not.
std::optional<Decimal> Decimal::parse(QStringView text) {
  QStringView t = text.trimmed();
  if (t.isEmpty()) return Decimal();
  if (t.size() > kMaxTextLength) return std::nullopt;
  qsizetype i = 0;
  bool negative = false;
  if (t[0] == u'+' || t[0] == u'-') {
    negative = t[0] == u'-';
    ++i;
  }
  std::string digits;
  int scale = 0;
  bool seenPoint = false;
  bool seenDigit = false;
  for (; i < t.size(); ++i) {
    QChar c = t[i];
    // isDigit() also accepts digits of other scripts, whose code units would not survive the cast
    // to char.
    if (c.isDigit() && c.unicode() < 128) {
      digits.push_back(static_cast<char>(c.unicode()));
      seenDigit = true;
      if (seenPoint) ++scale;
    } else if (c == u'.' && !seenPoint) {
      seenPoint = true;
    } else {
      return std::nullopt;
    }
  }
  // With at least one digit present, size() - 1 below cannot wrap, and "000" keeps its last zero.
  if (!seenDigit) return std::nullopt;
  // cpp_int reads a leading 0 as an octal prefix: keep the text decimal.
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
  Mantissa m(digits);
  if (negative) m = -m;
  return Decimal(Scaled{m, scale});
}

Decimal Decimal::fromText(QStringView text) {
  std::optional<Decimal> parsed = parse(text);
  return parsed ? *parsed : Decimal();
}

// Fifteen significant digits hide binary noise, so 0.1 + 0.2 reads as 0.3, and they fit a long
// long. The exponent applies to the integer mantissa: 123.45 gives digits 12345 and point 3, hence
// exponent 3 - 5 = -2.
std::optional<Decimal::Digits> Decimal::significantDigits(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  using double_conversion::DoubleToStringConverter;
  char digits[DoubleToStringConverter::kBase10MaximalLength + 1];
  bool negative = false;
  int length = 0, point = 0;
  DoubleToStringConverter::DoubleToAscii(value, DoubleToStringConverter::PRECISION, 15, digits, sizeof digits,
                                         &negative, &length, &point);
  long long mantissa = 0;
  for (int i = 0; i < length; ++i) mantissa = mantissa * 10 + (digits[i] - '0');
  return Digits{negative ? -mantissa : mantissa, point - length};
}

// NaN and infinities become null. A positive exponent is multiplied out here; a negative one
// becomes the scale.
Decimal Decimal::fromDouble(double value) {
  const std::optional<Digits> digits = significantDigits(value);
  if (!digits) return Decimal();
  if (digits->exponent >= 0) return Decimal(Scaled{digits->mantissa * powerOfTen(digits->exponent), 0});
  return Decimal(Scaled{digits->mantissa, -digits->exponent});
}

bool Decimal::isZero() const { return value_ && value_->mantissa == 0; }

int Decimal::sign() const {
  if (!value_ || value_->mantissa == 0) return 0;
  return value_->mantissa < 0 ? -1 : 1;
}

QString Decimal::toString() const {
  if (!value_) return QString();
  const Scaled& s = *value_;
  bool negative = s.mantissa < 0;
  std::string digits = (negative ? Mantissa(-s.mantissa) : s.mantissa).str();
  if (s.scale > 0) {
    // Pads so that a digit stands before the point: mantissa 5 with scale 3 becomes "0005", then
    // "0.005".
    if (static_cast<int>(digits.size()) <= s.scale)
      digits.insert(0, static_cast<size_t>(s.scale - digits.size() + 1), '0');
    digits.insert(digits.size() - static_cast<size_t>(s.scale), 1, '.');
  }
  if (negative) digits.insert(0, 1, '-');
  return QString::fromStdString(digits);
}

QString Decimal::toFixed(int scale) const {
  if (!value_) return QString();
  Decimal r = rounded(scale);
  const Scaled& s = *r.value_;
  // rounded() may return fewer places than requested, so the missing zeros are restored: 2.5 at
  // scale 2 becomes 250, then "2.50". The sign is taken after rounding, so -0.001 at scale 2
  // prints "0.00" without a minus.
  Mantissa m = s.mantissa * powerOfTen(scale - s.scale);
  bool negative = m < 0;
  std::string digits = (negative ? Mantissa(-m) : m).str();
  if (scale > 0) {
    if (static_cast<int>(digits.size()) <= scale) digits.insert(0, static_cast<size_t>(scale - digits.size() + 1), '0');
    digits.insert(digits.size() - static_cast<size_t>(scale), 1, '.');
  }
  if (negative) digits.insert(0, 1, '-');
  return QString::fromStdString(digits);
}

// Never adds places; a value already short enough is returned unchanged. A negative scale rounds
// left of the point: 1250 at scale -2 gives mantissa 13, which normalizes to 1300.
Decimal Decimal::rounded(int scale) const {
  if (!value_ || value_->scale <= scale) return *this;
  Mantissa divisor = powerOfTen(value_->scale - scale);
  return Decimal(Scaled{divideRounded(value_->mantissa, divisor), scale});
}

// Integer division drops the excess digits toward zero, so -1.29 at scale 1 becomes -1.2.
Decimal Decimal::truncated(int scale) const {
  if (!value_ || value_->scale <= scale) return *this;
  Mantissa divisor = powerOfTen(value_->scale - scale);
  return Decimal(Scaled{value_->mantissa / divisor, scale});
}

Decimal Decimal::abs() const { return sign() < 0 ? -*this : *this; }

// The range is tested after rounding, matching what toInt() converts. Null counts as fitting, so a
// caller can tell it from an overflow, although toInt() returns null for both.
bool Decimal::fitsInt() const {
  if (!value_) return true;
  const Mantissa whole = rounded(0).value_->mantissa;
  return whole >= std::numeric_limits<long long>::min() && whole <= std::numeric_limits<long long>::max();
}

Int Decimal::toInt() const {
  if (!value_ || !fitsInt()) return Int();
  return Int(static_cast<long long>(rounded(0).value_->mantissa));
}

Decimal operator+(const Decimal& a, const Decimal& b) {
  if (!a.value_ || !b.value_) return Decimal();
  // Both mantissas are brought to the larger scale, which loses nothing: 1.5 + 0.25 is 150 + 25 at
  // scale 2.
  int scale = std::max(a.value_->scale, b.value_->scale);
  Mantissa m = a.value_->mantissa * powerOfTen(scale - a.value_->scale) +
               b.value_->mantissa * powerOfTen(scale - b.value_->scale);
  return Decimal(Decimal::Scaled{m, scale});
}

Decimal Decimal::operator-() const {
  if (!value_) return Decimal();
  return Decimal(Scaled{-value_->mantissa, value_->scale});
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }

Decimal operator*(const Decimal& a, const Decimal& b) {
  if (!a.value_ || !b.value_) return Decimal();
  // Scales add up: 1.5 * 0.2 is mantissa 30 at scale 2, normalized to 0.3.
  return Decimal(Decimal::Scaled{a.value_->mantissa * b.value_->mantissa, a.value_->scale + b.value_->scale});
}

Decimal operator/(const Decimal& a, const Decimal& b) {
  // Division by zero gives null, just as a null operand does.
  if (!a.value_ || !b.value_ || b.value_->mantissa == 0) return Decimal();
  if (a.value_->mantissa == 0) return Decimal(0);
  // Choose the result scale so the quotient keeps kQuotientDigits significant digits.
  int magnitude =
      (digitCount(a.value_->mantissa) - a.value_->scale) - (digitCount(b.value_->mantissa) - b.value_->scale);
  // The magnitude estimates the digits before the point and can be one too low, so 1 / 3 gets 28
  // digits and 5 / 3 gets 29. The floor of 0 keeps every integer digit of a large quotient.
  int scale = std::max(0, kQuotientDigits - magnitude);
  // a/b = (ma / 10^sa) / (mb / 10^sb); result mantissa = ma * 10^(scale + sb - sa) / mb
  int shift = scale + b.value_->scale - a.value_->scale;
  Mantissa numerator = a.value_->mantissa;
  Mantissa denominator = b.value_->mantissa;
  // A negative shift enlarges the denominator instead, because dividing the numerator would
  // discard digits before the rounding.
  if (shift >= 0)
    numerator *= powerOfTen(shift);
  else
    denominator *= powerOfTen(-shift);
  return Decimal(Decimal::Scaled{divideRounded(numerator, denominator), scale});
}

int Decimal::compareValues(const Scaled& a, const Scaled& b) {
  int scale = std::max(a.scale, b.scale);
  Mantissa x = a.mantissa * powerOfTen(scale - a.scale);
  Mantissa y = b.mantissa * powerOfTen(scale - b.scale);
  return x < y ? -1 : (x > y ? 1 : 0);
}

// Null equals nothing here, not even null. The operators below also return false for null, so !(a
// < b) does not imply a >= b.
bool operator==(const Decimal& a, const Decimal& b) {
  return a.value_ && b.value_ && Decimal::compareValues(*a.value_, *b.value_) == 0;
}
bool operator<(const Decimal& a, const Decimal& b) {
  return a.value_ && b.value_ && Decimal::compareValues(*a.value_, *b.value_) < 0;
}
bool operator>(const Decimal& a, const Decimal& b) {
  return a.value_ && b.value_ && Decimal::compareValues(*a.value_, *b.value_) > 0;
}
bool operator<=(const Decimal& a, const Decimal& b) {
  return a.value_ && b.value_ && Decimal::compareValues(*a.value_, *b.value_) <= 0;
}
bool operator>=(const Decimal& a, const Decimal& b) {
  return a.value_ && b.value_ && Decimal::compareValues(*a.value_, *b.value_) >= 0;
}

// Unlike operator==, treats two nulls as the same, which suits detecting changes.
bool Decimal::sameAs(const Decimal& other) const {
  if (!value_ || !other.value_) return !value_ && !other.value_;
  return compareValues(*value_, *other.value_) == 0;
}

// Overflow yields null instead of wrapping, so a null result does not prove that an operand was
// null.
Int operator+(const Int& a, const Int& b) {
  long long sum = 0;
  if (a.isNull() || b.isNull() || addOverflows(a.value(), b.value(), &sum)) return Int();
  return Int(sum);
}
Int operator-(const Int& a, const Int& b) {
  long long difference = 0;
  if (a.isNull() || b.isNull() || subtractOverflows(a.value(), b.value(), &difference)) return Int();
  return Int(difference);
}

// Anything but a whole number within range reads as 0, including "12.5" and blank text, so callers
// cannot tell failure from a real zero.
long long integerOfText(QStringView text) {
  bool ok = false;
  long long v = text.trimmed().toLongLong(&ok);
  return ok ? v : 0;
}

Decimal nullToZero(const Decimal& d) { return d.isNull() ? Decimal(0) : d; }
Int nullToZero(const Int& i) { return i.isNull() ? Int(0) : i; }

}  // namespace xl
