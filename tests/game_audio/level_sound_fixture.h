#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game_audio/sound_log.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace audiotest {

// The shipped start scene, then a shipped level, with every sound the game starts written down.
class LevelSoundTest : public ::testing::Test {
 protected:
  void Open(const char* level) {
    auto out = std::make_unique<SoundLog>();
    sounds = out.get();
    engine = MakeEngineHearing(std::move(out), data.path());
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow("Start", &error)) << error;
    ASSERT_TRUE(engine->LoadSceneNow(level, &error)) << error;
    input = engine->system<eng::Input>();
    audio = engine->system<eng::AudioSystem>();
  }

  void Frames(int n) { testing_support::RunFrames(*engine, n); }
  void Press(eng::Key key) { input->Inject({0, eng::InputDevice::Key, eng::InputAction::Down, key}); }
  void Release(eng::Key key) { input->Inject({0, eng::InputDevice::Key, eng::InputAction::Up, key}); }

  // The voices a source holds now, and whether one of them is the given start.
  bool Holds(const eng::AudioSource& source, int voice) const {
    int ids[64];
    const int n = audio->player().VoicesOf(source.sourceId(), ids, 64);
    for (int i = 0; i < n && i < 64; ++i) {
      if (ids[i] == voice) return true;
    }
    return false;
  }

  testing_support::TempDir data;
  std::unique_ptr<eng::Engine> engine;
  SoundLog* sounds = nullptr;
  eng::Input* input = nullptr;
  eng::AudioSystem* audio = nullptr;
};

}  // namespace audiotest
