/*
 * Pins down decimal arithmetic, parsing, rounding, comparison and conversion to and from integers
 * and binary floats. Most checks go through text: dec() builds a value from a literal, text()
 * prints the result, and the two strings are compared, so a wrong last digit or a left-over
 * trailing zero shows. NULL runs through all of it as a value of its own, distinct from zero.
 */
#include "platform/decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>

namespace xl {
namespace {

// The word NULL keeps a null result apart from a zero in the comparisons; dec() is the counterpart
// and takes a null pointer for NULL.
QString text(const Decimal& d) { return d.isNull() ? QStringLiteral("NULL") : d.toString(); }
Decimal dec(const char* s) { return s ? Decimal::fromText(QString::fromLatin1(s)) : Decimal(); }

struct ArithmeticCase {
  const char* a;
  char op;
  const char* b;
  const char* expected;  // "NULL" for NULL
};

void PrintTo(const ArithmeticCase& c, std::ostream* os) {
  *os << (c.a ? c.a : "NULL") << ' ' << c.op << ' ' << (c.b ? c.b : "NULL");
}

class DecimalArithmetic : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(DecimalArithmetic, ComputesExactlyWithNullRules) {
  const ArithmeticCase& c = GetParam();
  Decimal a = dec(c.a), b = dec(c.b);
  // Starts as NULL, so a table row with an operator outside the four fails unless it expects NULL.
  Decimal r;
  switch (c.op) {
    case '+':
      r = a + b;
      break;
    case '-':
      r = a - b;
      break;
    case '*':
      r = a * b;
      break;
    case '/':
      r = a / b;
      break;
  }
  EXPECT_EQ(text(r).toStdString(), c.expected);
}

// A quotient that does not end is rounded at 28 digits here, so 2 / 3 ends in 7, and -2 / 3
// mirrors it. Division by zero gives NULL, and NULL times 0 stays NULL rather than becoming 0.
INSTANTIATE_TEST_SUITE_P(
    Table, DecimalArithmetic,
    ::testing::Values(ArithmeticCase{"0.1", '+', "0.2", "0.3"}, ArithmeticCase{"1.10", '+', "2.205", "3.305"},
                      ArithmeticCase{"100", '-', "100.01", "-0.01"}, ArithmeticCase{"1.5", '*', "1.5", "2.25"},
                      ArithmeticCase{"113", '/', "1.13", "100"}, ArithmeticCase{"10", '/', "4", "2.5"},
                      ArithmeticCase{"1", '/', "3", "0.3333333333333333333333333333"},
                      ArithmeticCase{"2", '/', "3", "0.6666666666666666666666666667"},
                      ArithmeticCase{"-2", '/', "3", "-0.6666666666666666666666666667"},
                      ArithmeticCase{"5", '/', "0", "NULL"}, ArithmeticCase{"0", '/', "0", "NULL"},
                      ArithmeticCase{nullptr, '+', "1", "NULL"}, ArithmeticCase{"1", '-', nullptr, "NULL"},
                      ArithmeticCase{nullptr, '*', "0", "NULL"}, ArithmeticCase{nullptr, '/', "2", "NULL"},
                      ArithmeticCase{"0", '/', "7", "0"},
                      ArithmeticCase{"12345678901234567890.12", '+', "0.01", "12345678901234567890.13"}));

TEST(Decimal, ParsesAndRefusesText) {
  EXPECT_EQ(text(dec(" 7 ")).toStdString(), "7");
  EXPECT_EQ(text(dec("+.5")).toStdString(), "0.5");
  EXPECT_EQ(text(dec("-3.50")).toStdString(), "-3.5");
  // Empty text parses successfully, to NULL. The texts below yield no value at all, which is a
  // different outcome; exponent notation is among them.
  EXPECT_TRUE(Decimal::parse(u"")->isNull());
  EXPECT_FALSE(Decimal::parse(u"1.2.3"));
  EXPECT_FALSE(Decimal::parse(u"12a"));
  EXPECT_FALSE(Decimal::parse(u"-"));
  EXPECT_FALSE(Decimal::parse(u"1e5"));
}

TEST(Decimal, RoundsHalfAwayFromZero) {
  EXPECT_EQ(dec("2.345").toFixed(2).toStdString(), "2.35");
  EXPECT_EQ(dec("-2.345").toFixed(2).toStdString(), "-2.35");
  EXPECT_EQ(dec("2.344").toFixed(2).toStdString(), "2.34");
  EXPECT_EQ(dec("0.5").toFixed(0).toStdString(), "1");
  EXPECT_EQ(dec("-0.5").toFixed(0).toStdString(), "-1");
  EXPECT_EQ(dec("7").toFixed(2).toStdString(), "7.00");
  EXPECT_EQ(dec("0.004").toFixed(2).toStdString(), "0.00");
  EXPECT_TRUE(Decimal().toFixed(2).isEmpty());
  // toInt() rounds by the same rule as toFixed(), so 2.5 gives 3, while truncated() just drops the
  // digits.
  EXPECT_EQ(dec("2.5").toInt().value(), 3);
  EXPECT_EQ(dec("2.4").truncated(0).toString().toStdString(), "2");
}

TEST(Decimal, ComparisonWithNullNeverHolds) {
  EXPECT_TRUE(dec("1.0") == dec("1"));
  EXPECT_FALSE(Decimal() == Decimal(0));
  EXPECT_FALSE(Decimal().isZero());
  EXPECT_TRUE(Decimal(0).isZero());
  EXPECT_TRUE(dec("-1") < dec("0.5"));
  EXPECT_FALSE(Decimal() < dec("1"));
  // With a NULL operand both == and < are false; sameAs() is the comparison to use when two NULLs
  // should match.
  EXPECT_TRUE(Decimal().sameAs(Decimal()));
}

// The sum 0.1 + 0.2 is 0.30000000000000004 as a double; cut to fifteen significant digits it reads
// 0.3 again.
TEST(Decimal, TakesBinaryFloatsAtFifteenDigits) {
  EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2).toString().toStdString(), "0.3");
  EXPECT_EQ(Decimal::fromDouble(113.0 / 1.13).toString().toStdString(), "100");
  EXPECT_EQ(Decimal::fromDouble(1.5e-7).toString().toStdString(), "0.00000015");
  EXPECT_EQ(Decimal::fromDouble(2.5e20).toString().toStdString(), "250000000000000000000");
  EXPECT_EQ(Decimal::fromDouble(-0.0).toString().toStdString(), "0");
  EXPECT_TRUE(Decimal::fromDouble(std::nan("")).isNull());
  // Floats of every magnitude, against their exact digits (the C++
  // library writes them all) rounded to 15, half away from zero.
  std::mt19937_64 random(20261220);
  for (int i = 0; i < 20000; ++i) {
    const double mantissa = std::uniform_real_distribution<double>(-10, 10)(random);
    const double value = mantissa * std::pow(10.0, std::uniform_int_distribution<int>(-25, 25)(random));
    char written[1200];
    // With 1100 fraction digits the text is the double's exact value padded with zeros, not a
    // rounded one, and sign, point and exponent still fit in the 1200 characters.
    const auto end = std::to_chars(written, written + sizeof written, value, std::chars_format::scientific, 1100).ptr;
    const std::string exact(written, end);
    // The text has the form -d.ddd…e-07: first skips a sign, and the next line joins the leading
    // digit to those after the point.
    const size_t first = exact[0] == '-' ? 1 : 0, e = exact.find('e');
    std::string digits = exact.substr(first, 1) + exact.substr(first + 2, e - first - 2);
    // Scales the fifteen digits as a whole number: 1.5e-7 becomes 150000000000000 with exponent -7
    // - 14 = -21.
    int exponent = std::stoi(exact.substr(e + 1)) - 14;
    // The sixteenth digit alone decides, because a half goes away from zero whatever follows it.
    // It has to be read before resize() cuts it off.
    const bool up = digits[15] >= '5';
    digits.resize(15);
    // Adding the one as a Decimal lets it carry through a run of nines, which may make the number
    // sixteen digits long.
    QString whole = (Decimal::fromText(QString::fromStdString(digits)) + Decimal(up ? 1 : 0)).toString();
    if (exponent >= 0) {
      whole += QString(exponent, u'0');
    } else {
      // Pads so that at least one digit stands before the point. For 1.5e-7 that is 21 - 15 + 1 =
      // 7 zeros, giving 22 digits with the point after the first.
      whole = QString(std::max<qsizetype>(0, -exponent - whole.size() + 1), u'0') + whole;
      whole.insert(whole.size() + exponent, u'.');
    }
    const Decimal expected = Decimal::fromText((first ? QStringLiteral("-") : QString()) + whole);
    ASSERT_EQ(Decimal::fromDouble(value).toString().toStdString(), expected.toString().toStdString()) << exact;
  }
}

TEST(Int, NullTravelsAndCountsDoNotWrap) {
  EXPECT_TRUE((Int(1) + Int()).isNull());
  // A 16-bit count would wrap to a negative number here.
  EXPECT_EQ((Int(32767) + Int(1)).value(), 32768);
  EXPECT_EQ(text(Decimal(Int(3)) / Decimal(2)).toStdString(), "1.5");
  EXPECT_EQ(nullToZero(Int()).value(), 0);
  EXPECT_TRUE(nullToZero(Decimal()).isZero());
}

// Zero is also the answer for empty or non-numeric text, so a caller cannot tell those from a real
// "0".
TEST(IntegerOfText, NonNumbersGiveZero) {
  EXPECT_EQ(integerOfText(u"2003"), 2003);
  EXPECT_EQ(integerOfText(u" 5"), 5);
  EXPECT_EQ(integerOfText(u""), 0);
  EXPECT_EQ(integerOfText(u"abc"), 0);
  EXPECT_EQ(integerOfText(u"-3"), -3);
}

// A whole part beyond 64 bits is no Int: neither clamped nor wrapped; so is
// a sum or difference of Ints beyond them. A text beyond the parser's
// length is no number.
TEST(Decimal, WholeNumbersBeyond64BitsHaveNoInt) {
  const Decimal huge = Decimal::fromText(u"1000000000000000000000000000000");
  EXPECT_FALSE(huge.fitsInt());
  EXPECT_TRUE(huge.toInt().isNull());
  // The range is judged after rounding: .4 rounds down to the largest 64-bit value and fits, while
  // .5 would round up to one beyond it.
  const Decimal top = Decimal::fromText(u"9223372036854775807.4");
  EXPECT_TRUE(top.fitsInt());
  EXPECT_EQ(top.toInt().value(), std::numeric_limits<long long>::max());
  EXPECT_FALSE(Decimal::fromText(u"9223372036854775807.5").fitsInt());
  EXPECT_EQ(Decimal::fromText(u"-9223372036854775808").toInt().value(), std::numeric_limits<long long>::min());

  const Int max(std::numeric_limits<long long>::max());
  const Int min(std::numeric_limits<long long>::min());
  EXPECT_TRUE((max + Int(1)).isNull());
  EXPECT_TRUE((min - Int(1)).isNull());
  // A sum at the edge is refused only if it really leaves the range; adding a negative number to
  // the maximum stays inside.
  EXPECT_EQ((max + Int(-1)).value(), std::numeric_limits<long long>::max() - 1);

  // The length limit is inclusive: exactly kMaxTextLength digits still parse, although such a
  // number may be far too large for an Int.
  EXPECT_TRUE(Decimal::parse(QString(Decimal::kMaxTextLength, u'7')).has_value());
  EXPECT_FALSE(Decimal::parse(QString(Decimal::kMaxTextLength + 1, u'7')).has_value());
}

}  // namespace
}  // namespace xl
