#pragma once
#include <vector>

#include "engine/audio/audio_output.h"

namespace eng {

// Plays nothing, but keeps every voice's state and position moving with the time it is given, so
// a game without a sound device (or run headless) behaves as it would with one.
class NullOutput final : public AudioOutput {
 public:
  explicit NullOutput(int voices = 64);

  std::string name() const override { return "null (silent)"; }
  bool silent() const override { return true; }
  int voiceCount() const override { return static_cast<int>(voices_.size()); }
  bool Upload(ClipData& clip) override;
  bool NeedsSamples() const override { return false; }
  bool NeedsSamplesAfterUpload() const override { return false; }
  void Start(int voice, const ClipData& clip, bool loop, float pitch, float gain) override;
  void SetLoop(int voice, bool loop) override { voices_[voice].loop = loop; }
  void SetPitch(int voice, float pitch) override { voices_[voice].pitch = pitch; }
  void SetGain(int voice, float gain) override { voices_[voice].gain = gain; }
  void Pause(int voice) override;
  void Resume(int voice) override;
  void Stop(int voice) override { voices_[voice].state = State::kStopped; }
  bool Finished(int voice) const override { return voices_[voice].state == State::kFinished; }
  double Position(int voice) const override { return voices_[voice].position; }
  void PauseDevice(bool paused) override { devicePaused_ = paused; }
  void Advance(double seconds) override;

  // What a real mix would hear of this voice right now: its gain, or 0 when it is silent.
  float AudibleGain(int voice) const;
  float pitch(int voice) const { return voices_[voice].pitch; }

 private:
  enum class State { kStopped, kPlaying, kPaused, kFinished };
  struct Voice {
    State state = State::kStopped;
    double length = 0.0;
    double position = 0.0;
    float pitch = 1.0f;
    float gain = 1.0f;
    bool loop = false;
  };
  std::vector<Voice> voices_;
  bool devicePaused_ = false;
};

}  // namespace eng
