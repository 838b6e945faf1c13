#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// A decoded sound: 16-bit samples, interleaved when stereo. Loaded once, shared by every source
// that plays it, and uploaded to the sound output when it is loaded.
struct ClipData {
  std::string path;
  int sampleRate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;
  std::uint32_t buffer = 0;          // the output's handle, 0 until uploaded
  const void* uploadedTo = nullptr;  // the output holding `buffer`

  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

}  // namespace eng
