#include "sfxgen/loops.h"

#include <cmath>
#include <cstddef>
#include <numbers>

#include "sfxgen/filter.h"
#include "sfxgen/oscillator.h"
#include "sfxgen/tone.h"

namespace sfx {
namespace {

// A steady voice over three lengths, cut to one length from the middle: by then filters have
// settled and every cycle (all frequencies are whole multiples of 1/length) lines up with the
// next pass. The cut starts off the beat so no waveform edge falls right on the seam.
std::vector<float> SteadyMiddle(Tone tone, std::size_t length, int sampleRate) {
  const std::size_t from = length + length / 7;
  tone.start = 0.0;
  tone.length = 3.0 * static_cast<double>(length) / sampleRate;
  tone.env = Envelope{0.001f, 0.0f, 0.0f, 1.0f, 0.0f};
  std::vector<float> all;
  RenderTone(tone, all, sampleRate, false);
  return {all.begin() + static_cast<std::ptrdiff_t>(from), all.begin() + static_cast<std::ptrdiff_t>(from + length)};
}

// White noise that repeats every `length` samples, band-limited with filters run round the ring
// twice so their state at the end matches the start.
std::vector<float> RingNoise(std::size_t length, unsigned seed, double lowHz, double highHz, int sampleRate) {
  Rng rng(seed);
  std::vector<float> white(length);
  for (float& v : white) v = rng.Bipolar();
  std::vector<float> out(length);
  Lowpass lp;
  Highpass hp;
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < length; ++i) out[i] = hp.Next(lp.Next(white[i], highHz, sampleRate), lowHz, sampleRate);
  }
  return out;
}

double Cycle(double hz, std::size_t i, int sampleRate) {
  return std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / sampleRate);
}

}  // namespace

std::vector<float> LaserHum(int sr) {
  const auto n = static_cast<std::size_t>(2 * sr);
  auto mains = SteadyMiddle({.wave = Wave::kSaw, .hz = 110, .lowpassHz = 1400, .gain = 0.45f}, n, sr);
  auto low = SteadyMiddle({.wave = Wave::kSquare, .duty = 0.5f, .hz = 55, .lowpassHz = 500, .gain = 0.35f}, n, sr);
  auto whine = SteadyMiddle({.wave = Wave::kSine, .hz = 880, .vibratoHz = 3, .vibratoSemitones = 0.08f,
                             .gain = 0.12f}, n, sr);
  const auto fizz = RingNoise(n, 41, 2500, 9000, sr);
  std::vector<float> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    // A 6 Hz throb with a slow swell over the whole clip; the fizz flickers at 15 Hz.
    const double throb = 0.8 + 0.2 * Cycle(6, i, sr);
    const double swell = 0.9 + 0.1 * Cycle(0.5, i, sr);
    const double flicker = 0.5 + 0.5 * Cycle(15, i, sr);
    out[i] = static_cast<float>((mains[i] + low[i]) * throb * swell + whine[i] + 0.25 * fizz[i] * flicker * flicker);
  }
  return out;
}

std::vector<float> BomberFlight(int sr) {
  const auto n = static_cast<std::size_t>(2 * sr);
  auto engine = SteadyMiddle({.wave = Wave::kSquare, .duty = 0.3f, .hz = 48, .vibratoHz = 1,
                              .vibratoSemitones = 0.2f, .lowpassHz = 700, .gain = 0.5f}, n, sr);
  auto growl = SteadyMiddle({.wave = Wave::kSaw, .hz = 96, .vibratoHz = 1, .vibratoSemitones = 0.2f,
                             .lowpassHz = 450, .gain = 0.35f}, n, sr);
  const auto air = RingNoise(n, 43, 250, 1800, sr);
  std::vector<float> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Propeller blades chop the air 24 times a second.
    const double blade = std::pow(0.5 + 0.5 * Cycle(24, i, sr), 3.0);
    out[i] = static_cast<float>(engine[i] + growl[i] + 1.6 * air[i] * (0.25 + 0.75 * blade));
  }
  return out;
}

}  // namespace sfx
