#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app_options.h"
#include "engine/app/engine_modules.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/null_output.h"
#include "engine/core/engine.h"
#include "support/test_engine.h"

namespace audiotest {

// Every sound the game started, as the output saw it.
struct Started {
  int voice = 0;
  std::string clip;  // content path
  bool loop = false;
  float pitch = 1.0f;
  float gain = 1.0f;
};

// A silent output that keeps the null output's timing and notes what reaches it, so a test can
// tell which clip started at which pitch and loudness, and what was paused or stopped.
class SoundLog final : public eng::AudioOutput {
 public:
  std::vector<Started> started;

  std::string name() const override { return "sound log"; }
  bool silent() const override { return true; }
  int voiceCount() const override { return inner_.voiceCount(); }
  bool NeedsSamples() const override { return inner_.NeedsSamples(); }
  bool NeedsSamplesAfterUpload() const override { return inner_.NeedsSamplesAfterUpload(); }
  bool Upload(eng::ClipData& clip) override {
    if (!inner_.Upload(clip)) return false;
    clip.uploadedTo = this;  // the player plays only what its own output holds
    return true;
  }
  void Start(int voice, const eng::ClipData& clip, bool loop, float pitch, float gain) override {
    started.push_back({voice, clip.path, loop, pitch, gain});
    inner_.Start(voice, clip, loop, pitch, gain);
  }
  void SetLoop(int voice, bool loop) override { inner_.SetLoop(voice, loop); }
  void SetPitch(int voice, float pitch) override { inner_.SetPitch(voice, pitch); }
  void SetGain(int voice, float gain) override { inner_.SetGain(voice, gain); }
  void Pause(int voice) override { inner_.Pause(voice); }
  void Resume(int voice) override { inner_.Resume(voice); }
  void Stop(int voice) override { inner_.Stop(voice); }
  bool Finished(int voice) const override { return inner_.Finished(voice); }
  double Position(int voice) const override { return inner_.Position(voice); }
  void PauseDevice(bool paused) override { inner_.PauseDevice(paused); }
  void Advance(double seconds) override { inner_.Advance(seconds); }

  // What a mix would hear of the voice now (0 when paused, stopped or done).
  float AudibleGain(int voice) const { return inner_.AudibleGain(voice); }

  std::vector<Started> Of(const std::string& clip) const {
    std::vector<Started> out;
    for (const Started& s : started) {
      if (s.clip == clip) out.push_back(s);
    }
    return out;
  }
  int Count(const std::string& clip) const { return static_cast<int>(Of(clip).size()); }
  void Clear() { started.clear(); }

 private:
  eng::NullOutput inner_{64};
};

// A headless engine as the game runs it, its sound going to `output`.
inline std::unique_ptr<eng::Engine> MakeEngineHearing(std::unique_ptr<eng::AudioOutput> output,
                                                      const std::string& dataDir) {
  auto engine = testing_support::MakeEngine(RIDGERUN_SOURCE_CONTENT, dataDir);
  eng::AppOptions options;
  options.headless = true;
  eng::InstallEngineModules(*engine, options, std::move(output));
  return engine;
}

}  // namespace audiotest
