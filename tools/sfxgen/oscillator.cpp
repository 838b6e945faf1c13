/*
 * Produces one sample per call from a phase that runs from 0 up to 1. The sample is taken before
 * the phase advances, with square and saw edges corrected by PolyBlep. Phase, held noise value and
 * generator carry over between calls, so each voice needs its own Oscillator.
 */
#include "sfxgen/oscillator.h"

#include <cmath>
#include <numbers>

namespace sfx {
namespace {

// Residual that turns a naive step at phase 0 into a smooth one; t in [0,1), dt the phase step.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

float Oscillator::Next(double hz, double sampleRate) {
  const double dt = std::fmin(hz / sampleRate, 0.5);
  double out = 0.0;
  switch (wave_) {
    case Wave::kSquare: {
      const double duty = duty_;
      out = phase_ < duty ? 1.0 : -1.0;
      out += PolyBlep(phase_, dt);
      // Shifts the phase so the falling edge lies at 0: duty 0.25 and phase 0.1 give -0.15,
      // wrapped to 0.85.
      double falling = phase_ - duty;
      if (falling < 0.0) falling += 1.0;
      out -= PolyBlep(falling, dt);
      break;
    }
    case Wave::kSaw:
      out = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
      break;
    case Wave::kTriangle:
      out = phase_ < 0.5 ? 4.0 * phase_ - 1.0 : 3.0 - 4.0 * phase_;
      break;
    case Wave::kSine:
      out = std::sin(2.0 * std::numbers::pi * phase_);
      break;
    case Wave::kNoise:
      out = held_;
      break;
  }
  phase_ += dt;
  if (phase_ >= 1.0) {
    phase_ -= std::floor(phase_);
    if (wave_ == Wave::kNoise) held_ = rng_.Bipolar();
  }
  return static_cast<float>(out);
}

}  // namespace sfx
