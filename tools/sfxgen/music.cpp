/*
 * Describes songs as data: each function returns a Song holding a tempo, a bar count and tracks
 * that pair an Instrument with a pattern string. Nothing is rendered here; the sequencer later
 * splits the strings on spaces and turns the tokens into notes. Melodies are written out by hand,
 * while bass and arpeggio patterns come from chord lists through FromChords and longer drum parts
 * from Repeat. Patterns use 16 tokens to a bar, and a track may be shorter than its song as long
 * as its token count divides the song's steps.
 */
#include "sfxgen/music.h"

#include <map>
#include <string>
#include <vector>

namespace sfx {
namespace {

// Chord tones, low to high, in the octave the arpeggios play them.
const std::map<std::string, std::vector<std::string>>& ChordTones() {
  // Each entry needs four notes, because the shape digits 0 to 3 index it without a bounds check.
  // The table is built once, on the first call.
  static const std::map<std::string, std::vector<std::string>> tones = {
      {"C", {"C4", "E4", "G4", "C5"}},   {"Am", {"A3", "C4", "E4", "A4"}}, {"F", {"F3", "A3", "C4", "F4"}},
      {"G", {"G3", "B3", "D4", "G4"}},   {"Em", {"E4", "G4", "B4", "E5"}}, {"E", {"E4", "G#4", "B4", "E5"}},
      {"Dm", {"D4", "F4", "A4", "D5"}},
  };
  return tones;
}

// Bass notes per chord: the root low and an octave up.
const std::map<std::string, std::pair<std::string, std::string>>& BassRoots() {
  // A chord used with L or H needs an entry here, and one used with digits needs an entry in
  // ChordTones, since a missing name makes at() throw.
  static const std::map<std::string, std::pair<std::string, std::string>> roots = {
      {"C", {"C3", "C4"}}, {"Am", {"A2", "A3"}}, {"F", {"F2", "F3"}}, {"G", {"G2", "G3"}},
      {"Em", {"E2", "E3"}}, {"E", {"E2", "E3"}}, {"Dm", {"D2", "D3"}},
  };
  return roots;
}

// One bar per chord: `shape` holds L (low root), H (high root), 0-3 (chord tone), "-" and ".".
std::string FromChords(const std::vector<std::string>& chords, const std::string& shape, int octaveUp = 0) {
  std::string out;
  for (const std::string& chord : chords) {
    for (char c : shape) {
      std::string token;
      // Characters outside the shape alphabet, such as the spaces, are skipped, so shapes can be
      // spaced for reading without adding steps.
      if (c == 'L') token = BassRoots().at(chord).first;
      else if (c == 'H') token = BassRoots().at(chord).second;
      else if (c >= '0' && c <= '3') token = ChordTones().at(chord)[c - '0'];
      else if (c == '-' || c == '.') token = std::string(1, c);
      else continue;
      // The last character of a note name is its octave digit, so with octaveUp 1 \"A3\" becomes
      // \"A4\" and \"G#4\" becomes \"G#5\". The size test spares \"-\" and \".\". The shifted
      // digit must stay within 0 to 8, or NoteNameToMidi throws.
      if (octaveUp != 0 && token.size() > 1) token.back() = static_cast<char>(token.back() + octaveUp);
      out += token + " ";
    }
    // ParsePattern drops the bar mark, so it adds no step. The trailing space lets two results be
    // joined without fusing tokens.
    out += "| ";
  }
  return out;
}

// When `last` is given it replaces the final bar: 8 times with a fill gives seven plain bars and
// one fill. An empty `last` repeats `bar` throughout.
std::string Repeat(const std::string& bar, int times, const std::string& last = "") {
  std::string out;
  for (int i = 0; i < times; ++i) out += (i == times - 1 && !last.empty() ? last : bar) + " | ";
  return out;
}

// Drum voices carry their own pitch and length, because the sequencer overrides those only for
// pitched notes. Here the pitch falls from 150 to 42 Hz in 0.12 s of the 0.18 s.
Instrument Kick() {
  return {.voice = {.wave = Wave::kSine, .hz = 150, .hzEnd = 42, .slideTime = 0.12, .gain = 0.9f, .length = 0.18,
                    .env = {0.001f, 0.01f, 0.17f, 0.0f, 0.01f}}};
}
Instrument Snare() {
  return {.voice = {.wave = Wave::kNoise, .hz = 14000, .highpassHz = 500, .gain = 0.38f, .length = 0.15,
                    .env = {0.001f, 0.0f, 0.14f, 0.0f, 0.01f}}};
}
// The pitched part of the snare. An Instrument has a single voice, so LevelTheme layers this with
// Snare by giving two tracks the same pattern.
Instrument SnareBody() {
  return {.voice = {.wave = Wave::kTriangle, .hz = 210, .hzEnd = 140, .gain = 0.3f, .length = 0.08,
                    .env = {0.001f, 0.0f, 0.08f, 0.0f, 0.01f}}};
}
// The oscillator caps its step at half a cycle, so noise changes at most every second sample. At a
// 44100 Hz rate, 22050 is exactly that limit.
Instrument Hat() {
  return {.voice = {.wave = Wave::kNoise, .hz = 22050, .highpassHz = 7000, .gain = 0.2f, .length = 0.035,
                    .env = {0.001f, 0.0f, 0.034f, 0.0f, 0.005f}}};
}
// Sets no hz or length, as the sequencer fills both in from each note. The gate of 0.85 leaves a
// gap between notes: a two-step note is given 1.7 steps.
Instrument TriangleBass() {
  return {.voice = {.wave = Wave::kTriangle, .gain = 0.6f, .env = {0.004f, 0.0f, 0.12f, 0.75f, 0.04f}}, .gate = 0.85f};
}
// Sustain is zero after a 0.08 s decay, so each note is a short pluck however long its step lasts.
Instrument Arp(float gain) {
  return {.voice = {.wave = Wave::kSquare, .duty = 0.125f, .lowpassHz = 4000, .gain = gain,
                    .env = {0.002f, 0.0f, 0.08f, 0.0f, 0.02f}},
          .gate = 0.5f};
}

}  // namespace

Song LevelTheme() {
  // A minor, driving: an eight-bar verse, then a climbing eight-bar turn that falls back home.
  const std::vector<std::string> chords = {"Am", "F",  "C",  "G", "Am", "F",  "G", "E",
                                           "Dm", "Am", "F", "G", "Dm", "Am", "E", "E"};
  // The literals join into one string of 16 bars, two to a line, 256 tokens in all. A dash
  // lengthens the note before it, even across a bar mark, and a dot ends it.
  const std::string lead =
      "A4 - - C5 E5 - A5 - G5 - E5 - C5 - D5 E5 | F5 - - E5 C5 - A4 - C5 - - - A4 - G4 - | "
      "E5 - - G5 - - E5 - C5 - E5 - G5 - A5 - | B5 - - - A5 - G5 - D5 - - - - - . . | "
      "A4 - - C5 E5 - A5 - G5 - E5 - C5 - D5 E5 | F5 - - E5 C5 - A4 - C5 - D5 - E5 - F5 - | "
      "G5 - - F5 D5 - B4 - D5 - - - G5 - F5 - | E5 - - - G#5 - - - B5 - - - . . . . | "
      "D5 - F5 - A5 - - - G5 - F5 - E5 - D5 - | C5 - - - E5 - - - A4 - - - . . C5 D5 | "
      "C5 - - A4 - - F4 - A4 - C5 - F5 - E5 - | D5 - - - B4 - G4 - B4 - D5 - G5 - - - | "
      "F5 - - E5 D5 - - C5 D5 - F5 - A5 - - - | G5 - - F5 E5 - - D5 C5 - E5 - A5 - - - | "
      "G#5 - - - B5 - - - E6 - - - D6 - B5 - | G#5 - - - - - - - . . . . E5 - G#4 - |";
  // The echo adds copies 3 and 6 steps after each note, at 0.3 and 0.09 of its gain.
  Instrument leadVoice{.voice = {.wave = Wave::kSquare, .duty = 0.25f, .vibratoHz = 5.5f, .vibratoSemitones = 0.12f,
                                 .lowpassHz = 5000, .gain = 0.32f, .env = {0.005f, 0.0f, 0.15f, 0.6f, 0.06f}},
                       .gate = 0.92f, .echoSteps = 3, .echoRepeats = 2, .echoFeedback = 0.3f};
  // The chord list is split so that the arpeggio can use a different shape in each half. Both
  // halves go back together in order below, which keeps the arpeggio in line with the bass made
  // from the full list.
  const std::vector<std::string> verse(chords.begin(), chords.begin() + 8);
  const std::vector<std::string> turn(chords.begin() + 8, chords.end());
  Song song{.bpm = 140, .bars = 16};
  // The order of tracks matters to the sound: a track's index goes into its noise seed, so moving
  // a drum track changes its noise.
  song.tracks = {
      {.instrument = leadVoice, .pattern = lead},
      {.instrument = TriangleBass(), .pattern = FromChords(chords, "L - H . L - H . L - H . L L H .")},
      {.instrument = Arp(0.11f), .pattern = FromChords(verse, "0 . 1 . 2 . 1 . 3 . 1 . 2 . 1 .", 1) +
                                            FromChords(turn, "0 1 2 3 0 1 2 3 0 1 2 3 0 1 2 3", 1)},
      {.instrument = Kick(), .pattern = Repeat("X . . . . . x . X . . . . . . .", 8,
                                               "X . . . . . x . X . . . X . X ."), .drums = true},
      {.instrument = Snare(), .pattern = Repeat(". . . . X . . . . . . . X . . .", 8,
                                                ". . . . X . . . . . . . X . X x"), .drums = true},
      {.instrument = SnareBody(), .pattern = Repeat(". . . . X . . . . . . . X . . .", 8,
                                                    ". . . . X . . . . . . . X . X x"), .drums = true},
      {.instrument = Hat(), .pattern = "x . X . x . X . x . X . x . X x", .drums = true},
  };
  return song;
}

Song MenuTheme() {
  // C major, unhurried: a singing lead with an echo over a rocking arpeggio.
  const std::vector<std::string> chords = {"C", "Em", "Am", "F", "C", "Em", "F", "G"};
  const std::string lead =
      "E5 - - - G5 - - - C6 - - - B5 - G5 - | B5 - - - - - G5 - E5 - - - G5 - - - | "
      "A5 - - - C6 - - - E6 - - - D6 - C6 - | A5 - - - - - - - F5 - G5 - A5 - - - | "
      "G5 - - - E5 - - - C5 - - - E5 - G5 - | B5 - - - G5 - - - E5 - - - D5 - E5 - | "
      "F5 - - - A5 - - - C6 - - - A5 - F5 - | G5 - - - - - - - D5 - - - B4 - D5 - |";
  // Three echoes, 3 steps apart, at 0.35, about 0.12 and about 0.04 of the note's gain.
  Instrument leadVoice{.voice = {.wave = Wave::kSquare, .duty = 0.25f, .vibratoHz = 5.0f, .vibratoSemitones = 0.15f,
                                 .lowpassHz = 2600, .gain = 0.3f, .env = {0.012f, 0.0f, 0.25f, 0.55f, 0.12f}},
                       .gate = 0.9f, .echoSteps = 3, .echoRepeats = 3, .echoFeedback = 0.35f};
  // TriangleBass returns a new Instrument, so lowering the gain here leaves the other songs' bass
  // alone. The same holds for the softer kick and hat.
  Instrument bass = TriangleBass();
  bass.voice.gain = 0.55f;
  Instrument arp{.voice = {.wave = Wave::kTriangle, .gain = 0.3f, .env = {0.004f, 0.0f, 0.2f, 0.2f, 0.06f}},
                 .gate = 0.8f};
  Instrument softKick = Kick();
  softKick.voice.gain = 0.6f;
  Instrument softHat = Hat();
  softHat.voice.gain = 0.1f;
  Song song{.bpm = 84, .bars = 8};
  // Drums here use only \"x\", which plays at velocity 1.0, against 1.3 for \"X\". Each one-bar
  // drum pattern repeats for all eight bars.
  song.tracks = {
      {.instrument = leadVoice, .pattern = lead},
      {.instrument = bass, .pattern = FromChords(chords, "L - - - - - - - H - - - L - - -")},
      {.instrument = arp, .pattern = FromChords(chords, "0 1 2 1 3 1 2 1 0 1 2 1 3 1 2 1")},
      {.instrument = softKick, .pattern = "x . . . . . . . x . . . . . . .", .drums = true},
      {.instrument = SnareBody(), .pattern = ". . . . x . . . . . . . x . . .", .gain = 0.6f, .drums = true},
      {.instrument = softHat, .pattern = ". . x . . . x . . . x . . . x x", .drums = true},
  };
  return song;
}

Song LevelWonJingle() {
  Instrument lead{.voice = {.wave = Wave::kSquare, .duty = 0.25f, .vibratoHz = 6, .vibratoSemitones = 0.15f,
                            .lowpassHz = 6000, .gain = 0.4f, .env = {0.004f, 0.0f, 0.1f, 0.7f, 0.15f}},
                  .gate = 0.9f};
  // Copied after the lead is complete, so envelope, vibrato and gate match. Its notes sit one C
  // major chord tone below the lead's: E4 under G4, G4 under C5.
  Instrument harmony = lead;
  harmony.voice.duty = 0.5f;
  harmony.voice.gain = 0.22f;
  Song song{.bpm = 140, .bars = 2};
  song.tracks = {
      {.instrument = lead, .pattern = "G4 . C5 . E5 . G5 - - . E5 . G5 - - - | C6 - - - - - - - - - - - - - . ."},
      {.instrument = harmony, .pattern = "E4 . G4 . C5 . E5 - - . C5 . E5 - - - | G5 - - - - - - - - - - - - - . ."},
      {.instrument = TriangleBass(), .pattern = "C3 . C3 . C3 . C3 - - . G2 . C3 - - - | C2 - - - - - - - - - - - . . . ."},
      {.instrument = Arp(0.12f), .pattern = ". . . . . . . . . . . . . . . . | C6 E6 G6 C6 E6 G6 C6 E6 G6 C6 . . . . . ."},
      {.instrument = Kick(), .pattern = "X . . . x . . . X . . . x . x . | X . . . . . . . . . . . . . . .", .drums = true},
      {.instrument = Snare(), .pattern = ". . . . . . . . . . . . . . X x | X . . . . . . . . . . . . . . .", .drums = true},
  };
  return song;
}

Song LevelFailedJingle() {
  // Four falling steps, the last one long and wobbling.
  Instrument lead{.voice = {.wave = Wave::kSquare, .duty = 0.5f, .vibratoHz = 4.5f, .vibratoSemitones = 0.3f,
                            .lowpassHz = 1800, .gain = 0.45f, .env = {0.01f, 0.0f, 0.2f, 0.6f, 0.25f}},
                  .gate = 0.85f};
  Instrument bass = TriangleBass();
  Song song{.bpm = 105, .bars = 2};
  // Lead and bass both fall by semitones, G4 to Eb4 over C3 to Ab2, and so stay 19 semitones
  // apart. The kick sounds once, with the final note.
  song.tracks = {
      {.instrument = lead, .pattern = "G4 - - - F#4 - - - F4 - - - E4 - - - | Eb4 - - - - - - - - - - - . . . ."},
      {.instrument = bass, .pattern = "C3 - - - B2 - - - Bb2 - - - A2 - - - | Ab2 - - - - - - - - - - - . . . ."},
      {.instrument = Kick(), .pattern = ". . . . . . . . . . . . . . . . | X . . . . . . . . . . . . . . .", .drums = true},
  };
  return song;
}

}  // namespace sfx
