#pragma once

#include <boost/multiprecision/cpp_int.hpp>

#include <QString>
#include <compare>
#include <optional>

namespace xl {

class Int;

// Exact decimal number that may be NULL. The value is an arbitrary-precision
// integer mantissa scaled by a power of ten, so sums, differences and products
// are exact; a quotient is carried to 28 significant digits at least.
// NULL travels through every operation; a division by zero yields NULL.
class Decimal {
public:
  using Mantissa = boost::multiprecision::cpp_int;
  static constexpr qsizetype kMaxTextLength = 1000;

  Decimal() = default;  // NULL
  Decimal(int whole);
  Decimal(long long whole);
  Decimal(const Int& whole);

  // Parses "12", "-3.50", "+.5", " 7 "; std::nullopt for anything else,
  // and for a text longer than kMaxTextLength characters (reading the
  // digits grows with the square of their number). The empty text parses
  // to NULL.
  static std::optional<Decimal> parse(QStringView text);
  // Parses like parse() but yields NULL for text that is not a number.
  static Decimal fromText(QStringView text);
  // A binary float as databases hand it back: taken at 15 significant digits.
  static Decimal fromDouble(double value);
  // The decimal that fromDouble() takes `value` for, as mantissa ×
  // 10^exponent, the mantissa of at most 15 digits; nullopt when `value` is
  // no finite number.
  struct Digits {
    long long mantissa;
    int exponent;
  };
  static std::optional<Digits> significantDigits(double value);

  bool isNull() const { return !value_; }
  bool isZero() const;  // false for NULL
  int sign() const;     // 0 for NULL

  // Exact text without exponent and without trailing zeros; "" for NULL.
  QString toString() const;
  // Rounded to `scale` fraction digits (half away from zero), always showing
  // exactly that many digits; "" for NULL.
  QString toFixed(int scale) const;

  Decimal rounded(int scale) const;    // half away from zero
  Decimal truncated(int scale) const;  // toward zero
  Decimal abs() const;
  // Whole part after rounding half away from zero; NULL stays NULL. A whole
  // part beyond 64 bits gives NULL, never a clamped or wrapped number:
  // fitsInt() tells it from a NULL decimal.
  Int toInt() const;
  bool fitsInt() const;  // true for NULL

  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b);
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  friend Decimal operator/(const Decimal& a, const Decimal& b);
  Decimal operator-() const;

  // Value comparison of two non-NULL numbers. A comparison that involves NULL
  // is false, as in the report scripts ("NULL = 0" does not hold).
  friend bool operator==(const Decimal& a, const Decimal& b);
  friend bool operator<(const Decimal& a, const Decimal& b);
  friend bool operator>(const Decimal& a, const Decimal& b);
  friend bool operator<=(const Decimal& a, const Decimal& b);
  friend bool operator>=(const Decimal& a, const Decimal& b);
  // Same value or both NULL: for tests and change detection.
  bool sameAs(const Decimal& other) const;

private:
  struct Scaled {
    Mantissa mantissa;
    int scale = 0;  // number of fraction digits
  };
  explicit Decimal(Scaled scaled);
  static Scaled normalized(Scaled s);
  static int compareValues(const Scaled& a, const Scaled& b);

  std::optional<Scaled> value_;
};

// Nullable whole number, 64 bits wide: the report's counts never wrap.
class Int {
public:
  Int() = default;  // NULL
  Int(int v) : value_(v) {}
  Int(long long v) : value_(v) {}

  bool isNull() const { return !value_; }
  bool isZero() const { return value_ && *value_ == 0; }
  long long value() const { return *value_; }  // precondition: not NULL
  std::optional<long long> optional() const { return value_; }
  QString toString() const { return value_ ? QString::number(*value_) : QString(); }

  // A sum or difference beyond 64 bits has no figure: NULL, as a division by zero.
  friend Int operator+(const Int& a, const Int& b);
  friend Int operator-(const Int& a, const Int& b);
  friend bool operator==(const Int& a, const Int& b) { return a.value_ && b.value_ && *a.value_ == *b.value_; }
  bool sameAs(const Int& other) const { return value_ == other.value_; }

private:
  std::optional<long long> value_;
};

// The host's integer conversion of a text: surrounding blanks are ignored, a
// text that is not a whole number (or is empty) gives 0.
long long integerOfText(QStringView text);

// NULL becomes 0; any other value is kept.
Decimal nullToZero(const Decimal& d);
Int nullToZero(const Int& i);

}  // namespace xl
