#include "demo/demo_random.h"

namespace xl::demo {

Random::Random(unsigned seed, unsigned stream) {
  std::seed_seq sequence{seed, stream};
  engine_.seed(sequence);
}

long long Random::between(long long low, long long high) {
  if (high <= low) return low;
  const std::uint64_t range = static_cast<std::uint64_t>(high - low) + 1;
  // Two draws make 64 bits; draws past the last whole multiple of the range
  // are thrown away so that every value is equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  std::uint64_t draw;
  do {
    draw = (static_cast<std::uint64_t>(engine_()) << 32) | engine_();
  } while (draw >= limit);
  return low + static_cast<long long>(draw % range);
}

bool Random::percent(double chance) { return static_cast<double>(between(0, 999999)) < chance * 10000.0; }

long long Random::around(long long value, int spreadPercent) {
  const long long spread = (value < 0 ? -value : value) * spreadPercent / 100;
  return value + between(-spread, spread);
}

}  // namespace xl::demo
