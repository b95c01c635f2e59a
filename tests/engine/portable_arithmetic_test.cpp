/*
 * Checks integer arithmetic written in portable C++ against fixed expected results and, where the
 * build defines the macros for them, against the builtin forms fed the same input. The checked
 * sums run over pairs at the edges of the range, the wide sums over a long random accumulation
 * compared as decimal text, and the packed rows over a write and read of extreme values. Without
 * the macros only the flags of the table and the literal texts judge the portable code.
 */
#include "engine/packed_row.h"
#include "platform/checked_arithmetic.h"
#include "platform/wide_integer.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

namespace xl {
namespace {

constexpr long long kMax = std::numeric_limits<long long>::max();
constexpr long long kMin = std::numeric_limits<long long>::min();

// The flags are for a + b and a - b in that order. For {0, kMin} the sum fits, but the difference
// would be 2^63, one more than kMax.
struct CheckedCase {
  long long a, b;
  bool sumOverflows, differenceOverflows;
};

// The edges of the range, where each form could be off by one.
const CheckedCase kCheckedCases[] = {
    {0, 0, false, false},
    {kMax, 0, false, false},
    {kMax, 1, true, false},
    {kMax, -1, false, true},
    {kMin, 0, false, false},
    {kMin, -1, true, false},
    {kMin, 1, false, true},
    {kMax, kMax, true, false},
    {kMin, kMin, true, false},
    {kMax, kMin, false, true},
    {kMin, kMax, false, true},
    {-1, kMin, true, false},
    {0, kMin, false, true},
    {-1, kMax, false, false},
    {1, kMax, true, false},
    {kMax / 2, kMax / 2 + 1, false, false},
    {kMin / 2, kMin / 2, false, false},
    {kMin / 2, kMin / 2 - 1, true, false},
    {0, kMax, false, false},
};

TEST(PortableArithmetic, CheckedSumsAndDifferencesAgreeWithTheBuiltins) {
  for (const CheckedCase& c : kCheckedCases) {
    SCOPED_TRACE(testing::Message() << c.a << " and " << c.b);
    // No pair has 7 as its sum or difference, so a 7 found afterwards shows that the call wrote
    // nothing.
    long long sum = 7, difference = 7;
    EXPECT_EQ(portable::addOverflows(c.a, c.b, &sum), c.sumOverflows);
    EXPECT_EQ(portable::subtractOverflows(c.a, c.b, &difference), c.differenceOverflows);
    // Where there is no overflow the result is the wrapped one; otherwise the
    // result is left alone.
    EXPECT_EQ(static_cast<unsigned long long>(sum), c.sumOverflows ? 7 : static_cast<unsigned long long>(c.a) + c.b);
    // Worked in unsigned, which wraps by definition: for -1 and kMin, 2^64 - 1 less 2^63 is 2^63 -
    // 1, which is kMax.
    EXPECT_EQ(static_cast<unsigned long long>(difference),
              c.differenceOverflows ? 7 : static_cast<unsigned long long>(c.a) - c.b);
#ifdef XL314_BUILTIN_CHECKED_ARITHMETIC
    long long builtinSum = 7, builtinDifference = 7;
    EXPECT_EQ(builtin::addOverflows(c.a, c.b, &builtinSum), c.sumOverflows);
    EXPECT_EQ(builtin::subtractOverflows(c.a, c.b, &builtinDifference), c.differenceOverflows);
    // Compared for overflowing pairs too, so the builtin form must also leave its result at 7.
    EXPECT_EQ(builtinSum, sum);
    EXPECT_EQ(builtinDifference, difference);
#endif
  }
}

// Sums of the terms the exact sums add: mantissas of up to 15 digits times
// powers of ten up to 10^20, of either sign, up to near 10^37.
TEST(PortableArithmetic, WideSumsAndTheirDigitsAgreeWithTheBuiltin) {
  // powers[k] is 10^k. The last one, 10^20, no longer fits 64 bits.
  std::vector<portable::Int128> powers{1};
  for (int k = 1; k <= 20; ++k) powers.push_back(powers.back() * 10);
  EXPECT_EQ(portable::decimalText(powers[20]), "100000000000000000000");
  EXPECT_EQ(portable::decimalText(portable::Int128(kMin) * 2), "-18446744073709551616");
  EXPECT_EQ(portable::decimalText(0), "0");

  std::mt19937_64 random(314);
  std::uniform_int_distribution<long long> mantissas(-999'999'999'999'999, 999'999'999'999'999);
  std::uniform_int_distribution<int> exponents(0, 20);
  portable::Int128 sum = 0;
#ifdef XL314_BUILTIN_INT128
  builtin::Int128 builtinSum = 0;
  EXPECT_EQ(builtin::decimalText(0), "0");
  EXPECT_EQ(builtin::decimalText(static_cast<builtin::Int128>(kMin) * 2), "-18446744073709551616");
#endif
  for (int i = 0; i < 20000; ++i) {
    const long long mantissa = mantissas(random);
    const int exponent = exponents(random);
    // Each term stays below 10^35, and the random signs keep the sum well inside the 128-bit range
    // of about 1.7 * 10^38.
    sum += mantissa * powers[exponent];
#ifdef XL314_BUILTIN_INT128
    builtin::Int128 power = 1;
    for (int k = 0; k < exponent; ++k) power *= 10;
    builtinSum += mantissa * power;
    // A check every 1000 terms stops at the first disagreement and narrows it to the terms since
    // the last check.
    if (i % 1000 == 0) {
      ASSERT_EQ(builtin::decimalText(builtinSum), portable::decimalText(sum)) << "after " << i;
    }
#endif
  }
#ifdef XL314_BUILTIN_INT128
  EXPECT_EQ(builtin::decimalText(builtinSum), portable::decimalText(sum));
  EXPECT_EQ(builtin::decimalText(-builtinSum), portable::decimalText(-sum));
#endif
}

TEST(PortableArithmetic, PackedRowsKeepTheirKeysAndIndexesIn12Bytes) {
  std::vector<PackedRow> rows;
  for (long long key : {0LL, -1LL, kMin, kMax, 123456789012345LL})
    for (uint32_t index : {0u, 1u, 0xffffffffu}) rows.emplace_back(key, index);
  // A plain struct of an 8-byte key and a 4-byte index is usually padded to 16 bytes; the distance
  // between neighbours counts such padding, which sizeof the members would not show.
  ASSERT_EQ(reinterpret_cast<const char*>(&rows[1]) - reinterpret_cast<const char*>(&rows[0]), 12);
  size_t i = 0;
  for (long long key : {0LL, -1LL, kMin, kMax, 123456789012345LL})
    for (uint32_t index : {0u, 1u, 0xffffffffu}) {
      EXPECT_EQ(rows[i].key(), key);
      EXPECT_EQ(rows[i].index(), index);
      ++i;
    }
}

}  // namespace
}  // namespace xl
