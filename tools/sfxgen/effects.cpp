/*
 * Builds short game effects by describing a few voices as Tone values and mixing them into one
 * buffer. Each effect function fills in its tones and hands them to Stack, which renders them one
 * after another into a fresh vector and returns it. Nothing is kept between calls, so effects can
 * be built in any order. Gains are plain factors on voices that add up, so a sum can pass 1.0 and
 * scaling is left to the caller.
 */
#include "sfxgen/effects.h"

#include <initializer_list>

#include "sfxgen/tone.h"

namespace sfx {
namespace {

// The buffer starts empty and RenderTone extends it as needed, so the tone that ends last sets the
// clip's length, whatever its place in the list.
std::vector<float> Stack(std::initializer_list<Tone> tones, int sampleRate) {
  std::vector<float> mix;
  for (const Tone& t : tones) RenderTone(t, mix, sampleRate, false);
  return mix;
}

// With the default sustain of zero a voice has died away once its decay ends, so attack, hold and
// decay are kept close to the tone's length: 0.001 + 0.01 + 0.15 = 0.161 against 0.16 for the
// crack in Shot.
Envelope Env(float attack, float hold, float decay, float sustain = 0.0f, float release = 0.01f) {
  return Envelope{attack, hold, decay, sustain, release};
}

}  // namespace

// Three layers that fade at different times: noise over 0.16 s, a square over 0.1 s and a sine
// over 0.12 s. Their gains add up to 2.0.
std::vector<float> Shot(int sr) {
  Tone crack{.wave = Wave::kNoise, .hz = 16000, .hzEnd = 2500, .lowpassHz = 9000, .lowpassEndHz = 1500,
             .gain = 0.9f, .length = 0.16, .env = Env(0.001f, 0.01f, 0.15f)};
  Tone body{.wave = Wave::kSquare, .duty = 0.5f, .hz = 520, .hzEnd = 90, .slideTime = 0.09,
            .lowpassHz = 3000, .gain = 0.5f, .length = 0.1, .env = Env(0.001f, 0.0f, 0.1f)};
  Tone thump{.wave = Wave::kSine, .hz = 160, .hzEnd = 55, .gain = 0.6f, .length = 0.12,
             .env = Env(0.002f, 0.0f, 0.11f)};
  return Stack({crack, body, thump}, sr);
}

std::vector<float> EnemyShot(int sr) {
  Tone zap{.wave = Wave::kSquare, .duty = 0.25f, .dutyEnd = 0.5f, .hz = 1800, .hzEnd = 240, .vibratoHz = 40,
           .vibratoSemitones = 0.6f, .lowpassHz = 6000, .gain = 0.55f, .length = 0.2,
           .env = Env(0.002f, 0.03f, 0.17f)};
  // Sits an octave under zap at both ends of the slide, 900 against 1800 and 120 against 240.
  // Change one pair and the other must follow to keep the interval.
  Tone sub{.wave = Wave::kSaw, .hz = 900, .hzEnd = 120, .lowpassHz = 2500, .gain = 0.3f, .length = 0.18,
           .env = Env(0.002f, 0.0f, 0.18f)};
  return Stack({zap, sub}, sr);
}

std::vector<float> Hit(int sr) {
  // For noise, hz is how often the oscillator draws a new random value, so this slide turns a fine
  // hiss coarse instead of moving a note.
  Tone smack{.wave = Wave::kNoise, .hz = 7000, .hzEnd = 1500, .lowpassHz = 5000, .gain = 0.7f, .length = 0.09,
             .env = Env(0.001f, 0.0f, 0.09f)};
  Tone ouch{.wave = Wave::kSquare, .duty = 0.5f, .hz = 330, .hzEnd = 150, .lowpassHz = 2500, .gain = 0.45f,
            .length = 0.14, .env = Env(0.002f, 0.02f, 0.12f)};
  return Stack({smack, ouch}, sr);
}

std::vector<float> Death(int sr) {
  Tone fall{.wave = Wave::kSquare, .duty = 0.5f, .dutyEnd = 0.125f, .hz = 880, .hzEnd = 70, .vibratoHz = 9,
            .vibratoSemitones = 0.8f, .lowpassHz = 4000, .lowpassEndHz = 900, .gain = 0.5f, .length = 0.9,
            .env = Env(0.003f, 0.2f, 0.7f)};
  // Arpeggio entries are semitone offsets from hz, so 660 Hz falls to about 555, 440 and 330. Four
  // steps of 0.09 s fill the 0.36 s length exactly; a longer step would shorten the last note.
  Tone sting{.wave = Wave::kTriangle, .hz = 660, .arpeggio = {0, -3, -7, -12}, .arpeggioStep = 0.09f,
             .gain = 0.5f, .length = 0.36, .env = Env(0.003f, 0.25f, 0.11f)};
  Tone burst{.wave = Wave::kNoise, .hz = 5000, .hzEnd = 600, .lowpassHz = 3000, .gain = 0.35f, .length = 0.3,
             .env = Env(0.001f, 0.0f, 0.3f)};
  return Stack({fall, sting, burst}, sr);
}

std::vector<float> ElectroDeath(int sr) {
  Tone buzz{.wave = Wave::kSaw, .hz = 95, .hzEnd = 60, .jitterHz = 30, .jitterSemitones = 3.0f, .tremoloHz = 25,
            .tremoloDepth = 0.6f, .lowpassHz = 3500, .lowpassEndHz = 800, .gain = 0.6f, .length = 1.1,
            .env = Env(0.002f, 0.6f, 0.5f)};
  // The 17 Hz tremolo runs against buzz's 25 Hz. The two share no period shorter than a second, so
  // their joint flutter does not repeat within this voice's 0.9 s.
  Tone crackle{.wave = Wave::kNoise, .hz = 12000, .jitterHz = 40, .jitterSemitones = 12.0f, .tremoloHz = 17,
               .tremoloDepth = 0.9f, .highpassHz = 1500, .gain = 0.45f, .length = 0.9,
               .env = Env(0.001f, 0.4f, 0.5f), .seed = 5};
  Tone zap{.wave = Wave::kSquare, .duty = 0.125f, .hz = 1400, .hzEnd = 200, .vibratoHz = 60,
           .vibratoSemitones = 2.0f, .gain = 0.3f, .length = 0.6, .env = Env(0.002f, 0.1f, 0.5f)};
  return Stack({buzz, crackle, zap}, sr);
}

std::vector<float> Jump(int sr) {
  // The rise is set to take 0.16 s of the 0.2 s length, so the top pitch is reached before the
  // voice ends.
  Tone hop{.wave = Wave::kSquare, .duty = 0.25f, .dutyEnd = 0.4f, .hz = 240, .hzEnd = 620, .slideTime = 0.16,
           .lowpassHz = 5000, .gain = 0.5f, .length = 0.2, .env = Env(0.002f, 0.06f, 0.14f)};
  Tone puff{.wave = Wave::kNoise, .hz = 6000, .lowpassHz = 2500, .gain = 0.15f, .length = 0.06,
            .env = Env(0.001f, 0.0f, 0.06f)};
  return Stack({hop, puff}, sr);
}

// Starts are seconds from the beginning of the clip. Each clack pairs a noise burst with a square
// body at the same start, so both have to move together. The noise tones carry different seeds so
// that they do not draw the same random run.
std::vector<float> Reload(int sr) {
  // Magazine out, magazine in, bolt: three clacks, the last one with a slide.
  Tone out{.wave = Wave::kNoise, .hz = 9000, .highpassHz = 1200, .gain = 0.6f, .start = 0.0, .length = 0.04,
           .env = Env(0.001f, 0.005f, 0.035f), .seed = 11};
  Tone outBody{.wave = Wave::kSquare, .hz = 900, .hzEnd = 500, .lowpassHz = 3000, .gain = 0.3f, .start = 0.0,
               .length = 0.03, .env = Env(0.001f, 0.0f, 0.03f)};
  Tone in{.wave = Wave::kNoise, .hz = 7000, .highpassHz = 900, .gain = 0.7f, .start = 0.2, .length = 0.05,
          .env = Env(0.001f, 0.005f, 0.045f), .seed = 12};
  Tone inBody{.wave = Wave::kSquare, .hz = 600, .hzEnd = 300, .lowpassHz = 2500, .gain = 0.35f, .start = 0.2,
              .length = 0.05, .env = Env(0.001f, 0.0f, 0.05f)};
  // 0.34 + 0.08 = 0.42, so the slide stops exactly where the bolt hits. Moving the bolt means
  // moving or stretching this too.
  Tone slide{.wave = Wave::kNoise, .hz = 3000, .hzEnd = 9000, .highpassHz = 2000, .gain = 0.3f, .start = 0.34,
             .length = 0.08, .env = Env(0.01f, 0.04f, 0.03f), .seed = 13};
  Tone bolt{.wave = Wave::kSquare, .duty = 0.3f, .hz = 1200, .hzEnd = 400, .lowpassHz = 4000, .gain = 0.4f,
            .start = 0.42, .length = 0.05, .env = Env(0.001f, 0.0f, 0.05f)};
  Tone boltClack{.wave = Wave::kNoise, .hz = 11000, .highpassHz = 1500, .gain = 0.6f, .start = 0.42,
                 .length = 0.05, .env = Env(0.001f, 0.005f, 0.045f), .seed = 14};
  return Stack({out, outBody, in, inBody, slide, bolt, boltClack}, sr);
}

// MIDI 83 is B5, about 988 Hz, and five semitones up is E6, about 1319 Hz. The first note lasts
// one arpeggioStep, 0.07 s.
std::vector<float> Star(int sr) {
  // The classic pick-up: a short note, then a held one a fourth above.
  Tone ding{.wave = Wave::kSquare, .duty = 0.25f, .hz = MidiToHz(83), .arpeggio = {0, 5}, .arpeggioStep = 0.07f,
            .lowpassHz = 7000, .gain = 0.45f, .length = 0.36, .env = Env(0.002f, 0.08f, 0.28f)};
  // Starts 12 semitones above ding with the same offsets and step time, so both voices change
  // notes together and stay an octave apart.
  Tone shine{.wave = Wave::kTriangle, .hz = MidiToHz(95), .arpeggio = {0, 5}, .arpeggioStep = 0.07f,
             .gain = 0.25f, .length = 0.3, .env = Env(0.002f, 0.05f, 0.25f)};
  return Stack({ding, shine}, sr);
}

std::vector<float> Box(int sr) {
  // Health: a rising major arpeggio, warm and a little longer than a star.
  Tone up{.wave = Wave::kSquare, .duty = 0.5f, .hz = MidiToHz(72), .vibratoHz = 6, .vibratoSemitones = 0.1f,
          .arpeggio = {0, 4, 7, 12, 16}, .arpeggioStep = 0.06f, .lowpassHz = 3500, .gain = 0.4f,
          .length = 0.5, .env = Env(0.002f, 0.25f, 0.25f)};
  // Doubles the melody an octave lower. Offsets and step time must match those of the upper voice,
  // or the two would sound different chord tones at once.
  Tone under{.wave = Wave::kTriangle, .hz = MidiToHz(60), .arpeggio = {0, 4, 7, 12, 16}, .arpeggioStep = 0.06f,
             .gain = 0.45f, .length = 0.5, .env = Env(0.002f, 0.2f, 0.3f)};
  return Stack({up, under}, sr);
}

std::vector<float> Explosion(int sr) {
  Tone blast{.wave = Wave::kNoise, .hz = 9000, .hzEnd = 350, .slideTime = 0.9, .lowpassHz = 6000,
             .lowpassEndHz = 400, .gain = 1.0f, .length = 1.3, .env = Env(0.002f, 0.05f, 1.25f), .seed = 21};
  // At 1.4 s this is the longest voice, so it sets the clip's length. Its seed differs from
  // blast's to keep the two noises from following the same random values.
  Tone rumble{.wave = Wave::kNoise, .hz = 900, .hzEnd = 120, .lowpassHz = 600, .gain = 0.9f, .length = 1.4,
              .env = Env(0.004f, 0.1f, 1.3f), .seed = 22};
  Tone boom{.wave = Wave::kSine, .hz = 110, .hzEnd = 32, .slideTime = 0.5, .gain = 0.8f, .length = 0.7,
            .env = Env(0.003f, 0.05f, 0.65f)};
  return Stack({blast, rumble, boom}, sr);
}

std::vector<float> BombLaunch(int sr) {
  Tone release{.wave = Wave::kSquare, .duty = 0.5f, .hz = 180, .hzEnd = 90, .lowpassHz = 1500, .gain = 0.4f,
               .length = 0.08, .env = Env(0.001f, 0.0f, 0.08f)};
  Tone clunk{.wave = Wave::kNoise, .hz = 5000, .lowpassHz = 2500, .gain = 0.4f, .length = 0.05,
             .env = Env(0.001f, 0.0f, 0.05f), .seed = 31};
  Tone whistle{.wave = Wave::kSine, .hz = 1500, .hzEnd = 520, .vibratoHz = 7, .vibratoSemitones = 0.15f,
               .gain = 0.45f, .start = 0.05, .length = 0.7, .env = Env(0.06f, 0.4f, 0.24f)};
  // Follows whistle at twice its frequency, 3000 to 1040 over 1500 to 520, with the same start,
  // length and envelope so the two swell and fade as one.
  Tone whistleEdge{.wave = Wave::kTriangle, .hz = 3000, .hzEnd = 1040, .gain = 0.12f, .start = 0.05,
                   .length = 0.7, .env = Env(0.06f, 0.4f, 0.24f)};
  return Stack({release, clunk, whistle, whistleEdge}, sr);
}

std::vector<float> Click(int sr) {
  Tone tick{.wave = Wave::kSquare, .duty = 0.5f, .hz = 1000, .hzEnd = 700, .lowpassHz = 6000, .gain = 0.6f,
            .length = 0.035, .env = Env(0.001f, 0.008f, 0.027f)};
  // Gone after 0.015 s of tick's 0.035 s, so the noise colours only the onset.
  Tone tap{.wave = Wave::kNoise, .hz = 12000, .highpassHz = 3000, .gain = 0.25f, .length = 0.015,
           .env = Env(0.0005f, 0.0f, 0.015f)};
  return Stack({tick, tap}, sr);
}

std::vector<float> CountTick(int sr) {
  Tone blip{.wave = Wave::kTriangle, .hz = 1760, .gain = 0.7f, .length = 0.045, .env = Env(0.001f, 0.01f, 0.035f)};
  // Twice blip's 1760 Hz, which adds an octave on top, and 0.015 s shorter, so the end of the tick
  // is left to the triangle.
  Tone edge{.wave = Wave::kSquare, .duty = 0.125f, .hz = 3520, .lowpassHz = 8000, .gain = 0.15f, .length = 0.03,
            .env = Env(0.001f, 0.0f, 0.03f)};
  return Stack({blip, edge}, sr);
}

std::vector<float> StarOpen(int sr) {
  // A bright chime with a sparkle running up over it.
  Tone chime{.wave = Wave::kSquare, .duty = 0.25f, .hz = MidiToHz(84), .vibratoHz = 5, .vibratoSemitones = 0.1f,
             .lowpassHz = 6000, .gain = 0.35f, .length = 0.7, .env = Env(0.002f, 0.05f, 0.65f)};
  Tone fifth{.wave = Wave::kTriangle, .hz = MidiToHz(91), .gain = 0.35f, .length = 0.7,
             .env = Env(0.002f, 0.05f, 0.65f)};
  // Eight steps of 0.045 s take 0.36 s, inside the 0.4 s length. The highest offset, 19, reaches
  // MIDI 115, near 6272 Hz and still below the 9000 Hz lowpass.
  Tone sparkle{.wave = Wave::kSquare, .duty = 0.125f, .hz = MidiToHz(96), .arpeggio = {0, 4, 7, 12, 7, 12, 16, 19},
               .arpeggioStep = 0.045f, .lowpassHz = 9000, .gain = 0.2f, .start = 0.04, .length = 0.4,
               .env = Env(0.002f, 0.2f, 0.2f)};
  Tone thud{.wave = Wave::kSine, .hz = 200, .hzEnd = 80, .gain = 0.5f, .length = 0.12,
            .env = Env(0.002f, 0.0f, 0.12f)};
  return Stack({chime, fifth, sparkle, thud}, sr);
}

}  // namespace sfx
