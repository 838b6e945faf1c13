/*
 * Advances one 64-bit state per 32-bit draw and derives integer and float ranges from those draws,
 * so the order of calls decides the results.
 */
#include "engine/core/random.h"

namespace eng {

void Random::Seed(std::uint64_t seed) {
  seed_ = seed;
  state_ = 0;
  // The increment must be odd for the generator to reach its full period.
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += 0x853c49e6748fea9bULL ^ seed;
  NextU32();
}

std::uint32_t Random::NextU32() {
  std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  // The mask keeps the left shift at 0 when rot is 0, as shifting by 32 is undefined.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int max) {
  // An empty range returns without drawing, so the sequence does not advance.
  if (max <= min) return min;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Rejection keeps the draw uniform for spans that do not divide 2^32.
  std::uint64_t limit = (0x100000000ULL / span) * span;
  // For a span of 10 the limit is 4294967290, so the top 6 values are drawn again.
  std::uint64_t r;
  do {
    r = NextU32();
  } while (r >= limit);
  return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

float Random::Value() { return static_cast<float>(NextU32() / 4294967295.0); }

float Random::Range(float min, float max) {
  float v = min + (max - min) * Value();
  // Rounding could step just outside the ends.
  if (min <= max) return v < min ? min : (v > max ? max : v);
  return v;
}

}  // namespace eng
