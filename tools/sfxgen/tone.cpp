/*
 * Renders one tone sample by sample and adds it to a mix that other tones may share. Pitch offsets
 * are summed in semitones and applied to the sliding frequency, then the oscillator's output
 * passes through the lowpass, highpass, tremolo, and finally gain and envelope. Oscillator,
 * filters and jitter state are created anew in each call, so a tone carries nothing over to the
 * next.
 */
#include "sfxgen/tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sfxgen/filter.h"

namespace sfx {

float EnvelopeLevel(const Envelope& env, double t, double noteOff) {
  auto held = [&env](double u) -> double {
    if (u < env.attack) return u / env.attack;
    u -= env.attack;
    if (u < env.hold) return 1.0;
    u -= env.hold;
    if (u < env.decay) {
      // Squaring makes the fall quick at first and gentle near the end: with sustain 0.5, halfway
      // through the decay the level is 0.5 + 0.5 * 0.25 = 0.625.
      const double k = 1.0 - u / env.decay;
      return env.sustain + (1.0 - env.sustain) * k * k;
    }
    return env.sustain;
  };
  if (t < 0.0) return 0.0f;
  if (t < noteOff) return static_cast<float>(held(t));
  const double r = env.release > 0.0f ? (t - noteOff) / env.release : 1.0;
  if (r >= 1.0) return 0.0f;
  const double k = 1.0 - r;
  // The fade starts from the level reached at note-off, so a note released during its attack or
  // decay does not jump.
  return static_cast<float>(held(noteOff) * k * k);
}

double ToneDuration(const Tone& tone) { return tone.length + tone.env.release; }

double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

void RenderTone(const Tone& tone, std::vector<float>& mix, int sampleRate, bool wrap) {
  const double sr = sampleRate;
  const auto first = static_cast<std::size_t>(std::llround(tone.start * sr));
  const auto count = static_cast<std::size_t>(std::ceil(ToneDuration(tone) * sr));
  if (!wrap && mix.size() < first + count) mix.resize(first + count, 0.0f);
  // An empty loop has nowhere to fold into, and the modulo below would divide by zero.
  if (wrap && mix.empty()) return;

  Oscillator osc(tone.wave, tone.seed);
  Rng jitterRng(tone.seed * 2654435761u + 7u);
  Lowpass lowpass;
  Highpass highpass;
  const double slideTime = tone.slideTime > 0.0 ? tone.slideTime : tone.length;
  double jitter = 0.0;
  double nextJitter = 0.0;

  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / sr;
    double hz = tone.hz;
    // Equal times give equal frequency ratios: from 440 to 110 Hz the midpoint is 220. Past
    // slideTime the pitch stays at hzEnd.
    if (tone.hzEnd > 0.0) hz *= std::pow(tone.hzEnd / tone.hz, std::min(t / slideTime, 1.0));
    double semis = 0.0;
    if (!tone.arpeggio.empty()) {
      const auto step = static_cast<std::size_t>(t / tone.arpeggioStep);
      // The last offset is kept rather than cycling: with offsets 0, 4, 7 every 0.05 s, the tone
      // stays at 7 from 0.10 s on.
      semis += tone.arpeggio[std::min(step, tone.arpeggio.size() - 1)];
    }
    if (tone.vibratoSemitones > 0.0f) {
      semis += tone.vibratoSemitones * std::sin(2.0 * std::numbers::pi * tone.vibratoHz * t);
    }
    if (tone.jitterSemitones > 0.0f) {
      if (t >= nextJitter) {
        jitter = tone.jitterSemitones * jitterRng.Bipolar();
        nextJitter += 1.0 / tone.jitterHz;
      }
      semis += jitter;
    }
    hz *= std::pow(2.0, semis / 12.0);

    // Measured against the note's length, so duty and lowpass sweeps end at note-off and keep
    // their final value through the release.
    const double progress = std::min(t / tone.length, 1.0);
    if (tone.dutyEnd >= 0.0f) osc.SetDuty(static_cast<float>(tone.duty + (tone.dutyEnd - tone.duty) * progress));
    else osc.SetDuty(tone.duty);

    float v = osc.Next(hz, sr);
    if (tone.lowpassHz > 0.0f) {
      double cutoff = tone.lowpassHz;
      if (tone.lowpassEndHz > 0.0f) cutoff *= std::pow(tone.lowpassEndHz / tone.lowpassHz, progress);
      v = lowpass.Next(v, cutoff, sr);
    }
    if (tone.highpassHz > 0.0f) v = highpass.Next(v, tone.highpassHz, sr);
    if (tone.tremoloDepth > 0.0f) {
      // Swings between 1 and 1 - tremoloDepth, starting at full level.
      v *= static_cast<float>(1.0 - tone.tremoloDepth * 0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * tone.tremoloHz * t)));
    }
    v *= tone.gain * EnvelopeLevel(tone.env, t, tone.length);

    std::size_t at = first + i;
    if (wrap) at %= mix.size();
    mix[at] += v;
  }
}

}  // namespace sfx
