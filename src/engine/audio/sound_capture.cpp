/*
 * Turns elapsed time into whole frames pulled from the loopback output and appended to one growing
 * list, which Wav writes out behind a header.
 */
#include "engine/audio/sound_capture.h"

#include <cmath>

#include "engine/audio/openal_output.h"

namespace eng {
namespace {

// Lowest byte first whatever the machine's own order: 44100 in four bytes is 44 AC 00 00.
void PutLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

void SoundCapture::Reserve(double seconds) {
  if (seconds > 0.0) samples_.reserve(samples_.size() + static_cast<std::size_t>(std::ceil(seconds * kSampleRate)) + 1);
}

void SoundCapture::Advance(double seconds) {
  owed_ += seconds * kSampleRate;
  // A call for 1/64 s owes 689.0625 frames; 689 are mixed and the rest carries over, so sixteen
  // calls give 11025, not 11024.
  const auto frames = static_cast<std::size_t>(std::floor(owed_));
  if (frames == 0) return;
  owed_ -= static_cast<double>(frames);
  const std::size_t at = samples_.size();
  samples_.resize(at + frames);
  output_.Render(samples_.data() + at, static_cast<int>(frames));
}

std::string SoundCapture::Wav() const {
  const auto dataBytes = static_cast<std::uint32_t>(samples_.size() * sizeof(std::int16_t));
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // This size leaves out the first eight bytes of the 44-byte header.
  PutLe(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, kSampleRate, 4);
  PutLe(out, kSampleRate * 2, 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  out += "data";
  PutLe(out, dataBytes, 4);
  for (std::int16_t s : samples_) PutLe(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

}  // namespace eng
