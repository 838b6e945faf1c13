#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class LoopbackOutput;

// What the game sounds like: OpenAL Soft's loopback device mixes each frame's share of sound into
// memory instead of to a sound card, so a headless run or a test can listen to the real mix.
class SoundCapture {
 public:
  static constexpr int kSampleRate = 44100;

  explicit SoundCapture(LoopbackOutput& output) : output_(output) {}

  // Room for this much sound, so frames that capture take nothing from the heap.
  void Reserve(double seconds);
  // Mixes the sound of `seconds` more of real time; fractions of a sample carry to the next call.
  void Advance(double seconds);

  const std::vector<std::int16_t>& samples() const { return samples_; }
  int sampleRate() const { return kSampleRate; }
  // The whole capture as a mono 16-bit WAV file.
  std::string Wav() const;

 private:
  LoopbackOutput& output_;
  std::vector<std::int16_t> samples_;
  double owed_ = 0.0;
};

}  // namespace eng
