#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

// 16-bit PCM mono, the only format the generator writes.
struct Pcm16 {
  int sampleRate = 44100;
  std::vector<std::int16_t> samples;
};

std::string EncodeWav(const Pcm16& pcm);
bool WriteWav(const std::string& path, const Pcm16& pcm, std::string& error);
// Reads back what EncodeWav writes (16-bit PCM mono); false with a reason otherwise.
bool ReadWav(const std::string& path, Pcm16& out, std::string& error);

}  // namespace sfx
