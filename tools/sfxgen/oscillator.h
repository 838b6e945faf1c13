#pragma once
#include <cstdint>

namespace sfx {

enum class Wave { kSquare, kTriangle, kSaw, kSine, kNoise };

// Small deterministic generator, so the same code always writes the same files.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // In [-1, 1].
  float Bipolar() { return static_cast<float>(Next() >> 8) / 8388607.5f - 1.0f; }

 private:
  std::uint32_t state_;
};

// One band-limited-enough voice of the classic kinds. Square and saw edges are smoothed with
// PolyBLEP so high notes do not fold back into whistles; noise holds a random value per cycle
// like the old noise channels, so its pitch can slide too.
class Oscillator {
 public:
  Oscillator(Wave wave, std::uint32_t seed) : wave_(wave), rng_(seed) {}
  void SetDuty(float duty) { duty_ = duty; }
  float Next(double hz, double sampleRate);

 private:
  Wave wave_;
  float duty_ = 0.5f;
  double phase_ = 0.0;
  Rng rng_;
  float held_ = 0.0f;
};

}  // namespace sfx
