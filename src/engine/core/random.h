#pragma once
#include <cstdint>

namespace eng {

// The engine's seeded generator (PCG32), so a run with the same seed and input is the same run.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }

  std::uint32_t NextU32();
  // Integer draw in [min, max): the upper bound is excluded. Returns min when max <= min.
  int Range(int min, int max);
  // Float draw in [min, max]: both ends included.
  float Range(float min, float max);
  // Uniform in [0, 1].
  float Value();

 private:
  std::uint64_t seed_ = 1;
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 0;
};

}  // namespace eng
