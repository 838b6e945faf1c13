#pragma once
#include <functional>
#include <string>
#include <vector>

#include "sfxgen/wav_file.h"

namespace sfx {

constexpr int kSampleRate = 44100;

// One file of the game's sound set, named by its path under content/audio/.
struct ClipRecipe {
  std::string file;  // e.g. "sfx/shot.wav"
  bool loops = false;
  float peakDb = -3.0f;  // level the clip is scaled to, below full scale
  std::function<std::vector<float>(int sampleRate)> render;
};

const std::vector<ClipRecipe>& SoundSet();

// Scales to the recipe's peak and rounds to 16 bits.
Pcm16 Finish(const std::vector<float>& samples, float peakDb, int sampleRate);
Pcm16 Build(const ClipRecipe& recipe);

}  // namespace sfx
