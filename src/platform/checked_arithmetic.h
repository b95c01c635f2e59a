#pragma once

#include <limits>

// Sums and differences of whole numbers that say when they overflow. GCC
// and Clang check with their builtins; other compilers (MSVC) use the
// portable form, which XL314_PORTABLE_ARITHMETIC chooses everywhere. On
// overflow the result is left as it was.

namespace xl {

namespace portable {

constexpr bool addOverflows(long long a, long long b, long long* sum) {
  constexpr long long kMax = std::numeric_limits<long long>::max();
  constexpr long long kMin = std::numeric_limits<long long>::min();
  if ((b > 0 && a > kMax - b) || (b < 0 && a < kMin - b)) return true;
  *sum = a + b;
  return false;
}

constexpr bool subtractOverflows(long long a, long long b, long long* difference) {
  constexpr long long kMax = std::numeric_limits<long long>::max();
  constexpr long long kMin = std::numeric_limits<long long>::min();
  if ((b < 0 && a > kMax + b) || (b > 0 && a < kMin + b)) return true;
  *difference = a - b;
  return false;
}

}  // namespace portable

#if (defined(__GNUC__) || defined(__clang__)) && !defined(XL314_PORTABLE_ARITHMETIC)
#define XL314_BUILTIN_CHECKED_ARITHMETIC 1

namespace builtin {

inline bool addOverflows(long long a, long long b, long long* sum) {
  long long result = 0;
  if (__builtin_add_overflow(a, b, &result)) return true;
  *sum = result;
  return false;
}

inline bool subtractOverflows(long long a, long long b, long long* difference) {
  long long result = 0;
  if (__builtin_sub_overflow(a, b, &result)) return true;
  *difference = result;
  return false;
}

}  // namespace builtin

using builtin::addOverflows;
using builtin::subtractOverflows;
#else
using portable::addOverflows;
using portable::subtractOverflows;
#endif

}  // namespace xl
