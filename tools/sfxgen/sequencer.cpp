/*
 * Turns a Song into samples: pattern text becomes one PatternStep per song step, and each sounding
 * step becomes one or more Tones for RenderTone. RenderSong fixes step and loop lengths first,
 * then parses and renders the tracks in turn into one shared mix. Bad notes, pattern lengths and
 * tempos throw std::runtime_error, so the caller gets no partial result.
 */
#include "sfxgen/sequencer.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace sfx {

int NoteNameToMidi(const std::string& name) {
  static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::runtime_error("bad note '" + name + "'");
  int semis = kSemis[name[0] - 'A'];
  std::size_t at = 1;
  if (name[at] == '#') {
    ++semis;
    ++at;
  } else if (name[at] == 'b') {
    --semis;
    ++at;
  }
  // The size test comes first, so \"C#\" is rejected before its missing octave digit is looked at.
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') throw std::runtime_error("bad note '" + name + "'");
  // A4 gives (4 + 1) * 12 + 9 = 69. Cb4 gives 60 - 1 = 59, the same as B3.
  return (name[at] - '0' + 1) * 12 + semis;
}

std::vector<PatternStep> ParsePattern(const std::string& pattern, int songSteps, bool drums) {
  std::vector<std::string> tokens;
  std::istringstream in(pattern);
  for (std::string token; in >> token;) {
    if (token != "|") tokens.push_back(token);
  }
  if (tokens.empty() || songSteps % static_cast<int>(tokens.size()) != 0) {
    throw std::runtime_error("pattern of " + std::to_string(tokens.size()) + " steps does not divide a song of " +
                             std::to_string(songSteps));
  }
  std::vector<PatternStep> steps(tokens.size());
  // Index of the note that following dashes lengthen, or -1 after a rest or drum hit, when a dash
  // adds nothing.
  int open = -1;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string& t = tokens[i];
    if (t == "-") {
      if (open >= 0) ++steps[open].length;
      continue;
    }
    open = -1;
    if (t == ".") continue;
    if (drums) {
      if (t != "x" && t != "X") throw std::runtime_error("bad drum token '" + t + "'");
      // Midi 0 marks a drum hit, which RenderTrack tells apart from pitched notes above 0 and
      // silent steps below 0.
      steps[i] = {0, 1, t == "X" ? 1.3f : 1.0f};
      continue;
    }
    steps[i] = {NoteNameToMidi(t), 1, 1.0f};
    open = static_cast<int>(i);
  }
  std::vector<PatternStep> out(songSteps);
  for (int i = 0; i < songSteps; ++i) out[i] = steps[i % steps.size()];
  return out;
}

int SongSteps(const Song& song) { return song.bars * song.beatsPerBar * song.stepsPerBeat; }

int StepSamples(const Song& song, int sampleRate) {
  // At 140 bpm, four steps to a beat and 44100 Hz this is 2646000 / 560 = 4725. At 48000 Hz it is
  // about 5142.86, which throws, since rounding would shift the tempo.
  const double exact = sampleRate * 60.0 / (song.bpm * song.stepsPerBeat);
  const double whole = std::round(exact);
  if (std::abs(exact - whole) > 1e-9) {
    throw std::runtime_error("tempo " + std::to_string(song.bpm) + " gives no whole number of samples per step");
  }
  return static_cast<int>(whole);
}

std::size_t LoopSamples(const Song& song, int sampleRate) {
  return static_cast<std::size_t>(SongSteps(song)) * static_cast<std::size_t>(StepSamples(song, sampleRate));
}

namespace {

void RenderTrack(const Track& track, std::size_t trackIndex, const std::vector<PatternStep>& steps, int sampleRate,
                 int stepSamples, std::size_t passOffset, std::vector<float>& mix, bool wrap) {
  const double stepSeconds = static_cast<double>(stepSamples) / sampleRate;
  const Instrument& ins = track.instrument;
  for (std::size_t s = 0; s < steps.size(); ++s) {
    const PatternStep& step = steps[s];
    if (step.midi < 0) continue;
    Tone tone = ins.voice;
    if (step.midi > 0) {  // a drum hit keeps the voice's own pitch and length
      tone.hz = MidiToHz(step.midi);
      tone.length = step.length * stepSeconds * ins.gate;
    }
    tone.gain *= track.gain * step.velocity;
    // Same seed on every pass, so noise drums sound alike in each loop.
    tone.seed = static_cast<std::uint32_t>(trackIndex * 7919 + s * 104729 + 1);
    for (int echo = 0; echo <= ins.echoRepeats; ++echo) {
      Tone copy = tone;
      // With echoSteps 3 and two repeats, a note on step 4 sounds again on steps 7 and 10.
      const std::size_t startSample = passOffset + (s + static_cast<std::size_t>(echo * ins.echoSteps)) * stepSamples;
      copy.start = static_cast<double>(startSample) / sampleRate;
      copy.gain *= std::pow(ins.echoFeedback, static_cast<float>(echo));
      RenderTone(copy, mix, sampleRate, wrap);
    }
  }
}

}  // namespace

std::vector<float> RenderSong(const Song& song, int sampleRate, SongRender mode) {
  const int stepSamples = StepSamples(song, sampleRate);
  const std::size_t loop = LoopSamples(song, sampleRate);
  const int passes = mode == SongRender::kTwice ? 2 : 1;
  const bool wrap = mode == SongRender::kLoop;
  // With wrap the mix stays one loop long. Otherwise it starts at the length of all passes, and
  // each pass is offset by whole loops, so tails of the first ring into the second.
  std::vector<float> mix(wrap ? loop : loop * passes, 0.0f);
  for (std::size_t t = 0; t < song.tracks.size(); ++t) {
    const Track& track = song.tracks[t];
    const auto steps = ParsePattern(track.pattern, SongSteps(song), track.drums);
    for (int p = 0; p < passes; ++p) RenderTrack(track, t, steps, sampleRate, stepSamples, p * loop, mix, wrap);
  }
  return mix;
}

}  // namespace sfx
