#pragma once

#include <boost/multiprecision/cpp_int.hpp>
#include <string>

// A signed integer of (at least) 128 bits for exact sums. GCC and Clang
// have __int128; other compilers (MSVC) use Boost's int128_t, which
// XL314_PORTABLE_ARITHMETIC chooses everywhere.

namespace xl {

namespace portable {

using Int128 = boost::multiprecision::int128_t;

// The decimal digits of `value`, with '-' first when it is negative.
inline std::string decimalText(const Int128& value) { return value.str(); }

}  // namespace portable

#if defined(__SIZEOF_INT128__) && !defined(XL314_PORTABLE_ARITHMETIC)
#define XL314_BUILTIN_INT128 1

namespace builtin {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UnsignedInt128;

inline std::string decimalText(Int128 value) {
  UnsignedInt128 magnitude = value < 0 ? -static_cast<UnsignedInt128>(value) : static_cast<UnsignedInt128>(value);
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
    magnitude /= 10;
  } while (magnitude);
  return value < 0 ? '-' + digits : digits;
}

}  // namespace builtin

using builtin::decimalText;
using builtin::Int128;
#else
using portable::decimalText;
using portable::Int128;
#endif

}  // namespace xl
