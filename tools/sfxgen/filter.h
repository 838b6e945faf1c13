#pragma once
#include <cmath>
#include <numbers>

namespace sfx {

// One-pole filters: gentle, cheap and stable at any cutoff, which is all the old chips had.
class Lowpass {
 public:
  float Next(float in, double cutoffHz, double sampleRate) {
    const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / sampleRate);
    state_ += a * (in - state_);
    return static_cast<float>(state_);
  }

 private:
  double state_ = 0.0;
};

class Highpass {
 public:
  float Next(float in, double cutoffHz, double sampleRate) {
    return in - low_.Next(in, cutoffHz, sampleRate);
  }

 private:
  Lowpass low_;
};

}  // namespace sfx
