#pragma once
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace audiotest {

inline void PutLe(std::string& s, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A 16-bit PCM WAV of a sine tone, written the plain way so the decoder is checked against the
// format rather than against our own writer.
inline std::string ToneWav(double hz, double seconds, int rate = 44100, double amplitude = 0.5, int channels = 1) {
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  const std::uint32_t data = frames * 2u * static_cast<std::uint32_t>(channels);
  std::string s = "RIFF";
  PutLe(s, 36 + data, 4);
  s += "WAVEfmt ";
  PutLe(s, 16, 4);
  PutLe(s, 1, 2);
  PutLe(s, static_cast<std::uint32_t>(channels), 2);
  PutLe(s, static_cast<std::uint32_t>(rate), 4);
  PutLe(s, static_cast<std::uint32_t>(rate * 2 * channels), 4);
  PutLe(s, static_cast<std::uint32_t>(2 * channels), 2);
  PutLe(s, 16, 2);
  s += "data";
  PutLe(s, data, 4);
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double v = amplitude * std::sin(2.0 * std::numbers::pi * hz * i / rate);
    for (int c = 0; c < channels; ++c) {
      PutLe(s, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767.0))), 2);
    }
  }
  return s;
}

}  // namespace audiotest
