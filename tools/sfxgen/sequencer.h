#pragma once
#include <string>
#include <vector>

#include "sfxgen/tone.h"

namespace sfx {

// A channel's sound: the voice every note starts from, plus an echo made of quieter repeats.
struct Instrument {
  Tone voice;
  float gate = 0.9f;  // share of a note's steps it sounds before its release
  int echoSteps = 0;
  int echoRepeats = 0;
  float echoFeedback = 0.0f;
};

// One channel of a step pattern, one token per step, blank-separated ("|" is ignored):
// a note ("C4", "F#3", "Bb5") starts a note, "-" holds it, "." is silence. For drums
// ("x" hit, "X" accent) the voice's own pitch is used. A pattern shorter than the song
// repeats; its length must divide the song's steps.
struct Track {
  Instrument instrument;
  std::string pattern;
  float gain = 1.0f;
  bool drums = false;
};

struct Song {
  double bpm = 120.0;
  int stepsPerBeat = 4;
  int beatsPerBar = 4;
  int bars = 8;
  std::vector<Track> tracks;
};

enum class SongRender {
  kLoop,   // exactly the loop's length, tails folded back into its start
  kTwice,  // played twice in a row, unfolded: the second pass is what a looping player hears
  kOnce,   // played once with its tails, for jingles
};

// Samples per step; the tempo must give a whole number, so the loop is a whole number of bars.
int StepSamples(const Song& song, int sampleRate);
std::size_t LoopSamples(const Song& song, int sampleRate);
int SongSteps(const Song& song);

std::vector<float> RenderSong(const Song& song, int sampleRate, SongRender mode);

struct PatternStep {
  int midi = -1;  // -1: no new note here
  int length = 0; // steps it lasts
  float velocity = 1.0f;
};
// Parses a track pattern into one entry per step of the song. Throws on bad tokens.
std::vector<PatternStep> ParsePattern(const std::string& pattern, int songSteps, bool drums);
int NoteNameToMidi(const std::string& name);

}  // namespace sfx
