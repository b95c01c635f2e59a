#pragma once

#include <cstdint>
#include <random>

namespace xl::demo {

// Random choices of the demo station. std::mt19937 is the same everywhere,
// but the standard library's distributions differ between library versions,
// so the few distributions needed are written here: the same seed gives the
// same station on every machine.
class Random {
public:
  // `stream` separates the draws of the station's parts, so that a change
  // in one part leaves the others as they were.
  Random(unsigned seed, unsigned stream);

  // A whole number from `low` to `high`, both included.
  long long between(long long low, long long high);
  // True with the given probability in percent.
  bool percent(double chance);
  // `value` varied by up to ± `spreadPercent` percent, rounded.
  long long around(long long value, int spreadPercent);
  // An index chosen with the given weights.
  template <typename Weights>
  int weighted(const Weights& weights) {
    long long total = 0;
    for (int w : weights) total += w;
    long long pick = between(0, total - 1);
    int index = 0;
    for (int w : weights) {
      if (pick < w) return index;
      pick -= w;
      ++index;
    }
    return index - 1;
  }

private:
  std::mt19937 engine_;
};

}  // namespace xl::demo
