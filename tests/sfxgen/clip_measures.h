#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace sfxtest {

inline double PeakDbfs(const std::vector<std::int16_t>& s) {
  int peak = 0;
  for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return 20.0 * std::log10(std::max(peak, 1) / 32768.0);
}

// Largest sample-to-sample step among indices [from, to) of the loop read round its seam,
// the seam step itself (N-1 -> 0) left out.
inline int MaxStepAround(const std::vector<std::int16_t>& s, long from, long to) {
  const long n = static_cast<long>(s.size());
  int best = 0;
  for (long i = from; i < to; ++i) {
    const long a = ((i % n) + n) % n;
    const long b = (a + 1) % n;
    if (b == 0) continue;
    best = std::max(best, std::abs(s[b] - s[a]));
  }
  return best;
}

inline int SeamStep(const std::vector<std::int16_t>& s) { return std::abs(s.front() - s.back()); }

}  // namespace sfxtest
