#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/asset_use.h"

namespace eng {

// Where a WAV file's samples lie and how they are stored, read from its header.
struct WavLayout {
  std::size_t dataOffset = 0;  // bytes from the start of the file
  std::size_t dataBytes = 0;
  bool pcm = true;  // else 32-bit float
  int bits = 16;
};

// A sound: 16-bit samples, interleaved when stereo. Loaded once, shared by every source that
// plays it, and uploaded to the sound output when it is loaded. A long clip (music) is not held
// in memory at all: it streams from its file while it plays; and once an output holds its own
// copy of a short one, or needs none (the silent output), the samples here are let go of.
struct ClipData : NamedAsset {
  std::string path;
  int sampleRate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;
  std::size_t frameCount = 0;
  std::string streamFile;  // the file it streams from (a full path), or empty when it is in memory
  WavLayout wav;           // of `streamFile`
  std::uint32_t buffer = 0;          // the output's handle, 0 until uploaded
  const void* uploadedTo = nullptr;  // the output holding `buffer`

  bool streamed() const { return !streamFile.empty(); }
  std::size_t frames() const { return frameCount; }
  double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

}  // namespace eng
