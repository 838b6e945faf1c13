#pragma once
#include <cstdint>
#include <vector>

#include "sfxgen/oscillator.h"

namespace sfx {

// Level over a note's life. Rises linearly, holds, falls to `sustain`, and fades after note-off.
struct Envelope {
  float attack = 0.003f;
  float hold = 0.0f;
  float decay = 0.1f;
  float sustain = 0.0f;
  float release = 0.02f;
};

float EnvelopeLevel(const Envelope& env, double t, double noteOff);

// One voice: an oscillator with pitch movement, filters and an envelope. Effects are a few of
// these stacked; the sequencer makes one per note.
struct Tone {
  Wave wave = Wave::kSquare;
  float duty = 0.5f;
  float dutyEnd = -1.0f;  // below 0: no duty sweep
  double hz = 440.0;
  double hzEnd = 0.0;      // 0: no slide; otherwise exponential slide to it
  double slideTime = 0.0;  // 0: over the whole note
  float vibratoHz = 0.0f;
  float vibratoSemitones = 0.0f;
  std::vector<float> arpeggio;  // semitone offsets stepped through every `arpeggioStep` seconds
  float arpeggioStep = 0.05f;
  float jitterHz = 0.0f;  // random pitch wobble, redrawn this often
  float jitterSemitones = 0.0f;
  float tremoloHz = 0.0f;
  float tremoloDepth = 0.0f;
  float lowpassHz = 0.0f;  // 0: off
  float lowpassEndHz = 0.0f;
  float highpassHz = 0.0f;  // 0: off
  float gain = 1.0f;
  double start = 0.0;   // seconds into the clip
  double length = 0.1;  // note-off time after start
  Envelope env;
  std::uint32_t seed = 1;
};

double ToneDuration(const Tone& tone);

// Adds the tone into `mix`. Growing mode extends the buffer as needed; wrapping mode folds
// everything past the end back to the start, so a loop's tails ring into its beginning.
void RenderTone(const Tone& tone, std::vector<float>& mix, int sampleRate, bool wrap);

double MidiToHz(double midi);

}  // namespace sfx
