#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "audio/tone_wav.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_output.h"
#include "engine/core/engine.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace audiotest {

// A real engine with the audio system on the null output, over a content folder holding a
// one-second tone, a short blip and a two-second loop.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("project.json", R"({"tags": ["Untagged"], "layers": ["Default"]})");
    dir.Write("audio/tone.wav", ToneWav(440, 1.0));
    dir.Write("audio/blip.wav", ToneWav(880, 0.25));
    dir.Write("audio/hum.wav", ToneWav(110, 2.0));
    engine = testing_support::MakeEngine(dir.path());
    auto out = std::make_unique<eng::NullOutput>(16);
    output = out.get();
    audio = &engine->AddSystem(std::make_unique<eng::AudioSystem>(*engine, std::move(out)));
    tone = audio->LoadClip("audio/tone.wav");
    blip = audio->LoadClip("audio/blip.wav");
    hum = audio->LoadClip("audio/hum.wav");
  }

  eng::AudioSource& NewSource(const char* name = "speaker") {
    eng::GameObject& object = engine->CreateObject(name);
    return object.AddComponent<eng::AudioSource>();
  }
  // Frames of 1/60 s for about `seconds`.
  void Run(double seconds) { testing_support::RunFrames(*engine, static_cast<int>(seconds * 60.0 + 0.5)); }
  int Voices(const eng::AudioSource& s) const {
    int ids[16];
    return audio->player().VoicesOf(s.sourceId(), ids, 16);
  }
  // The output voices of a source, its clip's voice first when it has one.
  std::vector<int> VoiceList(const eng::AudioSource& s) const {
    int ids[16];
    const int n = audio->player().VoicesOf(s.sourceId(), ids, 16);
    std::vector<int> out(ids, ids + n);
    const int clipVoice = audio->player().ClipVoice(s.sourceId());
    std::stable_partition(out.begin(), out.end(), [&](int v) { return v == clipVoice; });
    return out;
  }

  testing_support::TempDir dir;
  std::unique_ptr<eng::Engine> engine;
  eng::NullOutput* output = nullptr;
  eng::AudioSystem* audio = nullptr;
  eng::AudioClip tone;
  eng::AudioClip blip;
  eng::AudioClip hum;
};

}  // namespace audiotest
