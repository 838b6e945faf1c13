/*
 * Installs audio on a fresh engine, once headless and once asking for a device, and checks that a
 * source can play either way. The machine running the test may have no device, so the second round
 * accepts a silent output as long as the log says so.
 */
#include <gtest/gtest.h>

#include "engine/app/app_options.h"
#include "engine/app/engine_modules.h"
#include "engine/audio/audio_setup.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

TEST(AudioOutputChoice, HeadlessIsSilentAndADeviceRunWorksWithOrWithoutADevice) {
  testing_support::TempDir dir;
  dir.Write("project.json", R"({"tags": ["Untagged"], "layers": ["Default"]})");
  for (bool headless : {true, false}) {
    auto engine = testing_support::MakeEngine(dir.path());
    // Has to listen before InstallAudio runs, as the message about a missing device is logged in
    // there.
    testing_support::LogCapture log(engine->log());
    eng::InstallAudio(*engine, headless);
    auto* audio = engine->system<eng::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    EXPECT_GT(audio->player().output().voiceCount(), 0);
    if (headless) {
      EXPECT_TRUE(audio->player().output().silent());
    } else if (audio->player().output().silent()) {
      EXPECT_TRUE(log.Contains("the game runs silent")) << "a missing device is told, not hidden";
    }
    // Whatever was found (a device, the null driver, nothing at all), the game plays on.
    eng::ClipData beep;
    beep.sampleRate = 22050;
    beep.channels = 1;
    // 2205 samples at 22050 Hz make a 0.1 s clip, added straight from memory without a file.
    beep.samples.assign(2205, 1000);
    const eng::AudioClip clip = audio->clips().Add("beep", std::move(beep));
    auto& source = engine->CreateObject("s").AddComponent<eng::AudioSource>();
    source.SetClip(clip);
    source.Play();
    EXPECT_TRUE(source.isPlaying()) << audio->player().output().name();
    testing_support::RunFrames(*engine, 3);
  }
}

}  // namespace
