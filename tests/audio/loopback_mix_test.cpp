#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "audio/tone_wav.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/openal_output.h"
#include "engine/core/engine.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

constexpr int kRate = 44100;

// Rising zero crossings per second over the middle of a block (the edges may hold a transition).
double Frequency(const std::vector<std::int16_t>& s) {
  const std::size_t from = s.size() / 10;
  const std::size_t to = s.size() - s.size() / 10;
  int crossings = 0;
  double first = -1.0;
  double last = -1.0;
  for (std::size_t i = from; i + 1 < to; ++i) {
    if (s[i] < 0 && s[i + 1] >= 0) {
      const double at = static_cast<double>(i) + static_cast<double>(-s[i]) / (s[i + 1] - s[i]);
      if (first < 0.0) first = at;
      last = at;
      ++crossings;
    }
  }
  return crossings > 1 ? (crossings - 1) * kRate / (last - first) : 0.0;
}

// Strength of one frequency in a block (Goertzel), as an amplitude relative to full scale.
double Level(const std::vector<std::int16_t>& s, double hz) {
  const double w = 2.0 * std::numbers::pi * hz / kRate;
  double re = 0.0;
  double im = 0.0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    re += s[i] / 32768.0 * std::cos(w * static_cast<double>(i));
    im += s[i] / 32768.0 * std::sin(w * static_cast<double>(i));
  }
  return 2.0 * std::hypot(re, im) / static_cast<double>(s.size());
}

int Peak(const std::vector<std::int16_t>& s) {
  int p = 0;
  for (std::int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

// The real OpenAL Soft mixer, rendering into memory as the game's frames go by.
class LoopbackMix : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("project.json", R"({"tags": ["Untagged"], "layers": ["Default"]})");
    dir.Write("audio/a440.wav", audiotest::ToneWav(440, 2.0, kRate, 0.5));
    dir.Write("audio/e660.wav", audiotest::ToneWav(660, 1.0, kRate, 0.25));
    std::string why;
    auto out = eng::LoopbackOutput::Open(kRate, 16, why);
    ASSERT_NE(out, nullptr) << why;
    loopback = out.get();
    engine = testing_support::MakeEngine(dir.path());
    audio = &engine->AddSystem(std::make_unique<eng::AudioSystem>(*engine, std::move(out)));
  }

  // Plays `seconds` of frames and returns what the mixer put out meanwhile.
  std::vector<std::int16_t> Render(double seconds) {
    constexpr int kPerFrame = kRate / 60;
    std::vector<std::int16_t> out;
    for (int f = 0; f < static_cast<int>(seconds * 60.0); ++f) {
      engine->RunFrame(1.0f / 60.0f);
      out.resize(out.size() + kPerFrame);
      loopback->Render(out.data() + out.size() - kPerFrame, kPerFrame);
    }
    return out;
  }

  testing_support::TempDir dir;
  std::unique_ptr<eng::Engine> engine;
  eng::LoopbackOutput* loopback = nullptr;
  eng::AudioSystem* audio = nullptr;
};

TEST_F(LoopbackMix, AToneComesOutWholeAndPitchRaisesItsFrequency) {
  eng::AudioSource& s = engine->CreateObject("speaker").AddComponent<eng::AudioSource>();
  s.SetClip(audio->LoadClip("audio/a440.wav"));
  s.SetLoop(true);
  s.Play();
  const auto plain = Render(1.5);
  EXPECT_NEAR(Frequency(plain), 440.0, 1.0);
  EXPECT_GT(Peak(plain), 8000) << "the tone is there";
  EXPECT_LT(Peak(plain), 32767) << "and not clipped";
  EXPECT_GT(Level(plain, 440.0), 0.2);

  s.SetPitch(1.2f);
  Render(0.1);  // let the change settle
  const auto raised = Render(1.5);
  const double f = Frequency(raised);
  EXPECT_NEAR(f / Frequency(plain), 1.2, 0.005) << f;
  EXPECT_GT(Level(raised, 528.0), 0.2);
  EXPECT_LT(Level(raised, 440.0), 0.02);
  EXPECT_LT(Peak(raised), 32767);
}

TEST_F(LoopbackMix, AOneShotMixesOverTheLoopAndTheGlobalPauseSilencesBoth) {
  eng::AudioSource& s = engine->CreateObject("speaker").AddComponent<eng::AudioSource>();
  s.SetMusic(true);
  s.SetClip(audio->LoadClip("audio/a440.wav"));
  s.SetLoop(true);
  s.Play();
  s.PlayOneShot(audio->LoadClip("audio/e660.wav"));
  const auto both = Render(0.8);
  EXPECT_GT(Level(both, 440.0), 0.2);
  EXPECT_GT(Level(both, 660.0), 0.1);

  engine->SetAudioPause(true);
  Render(0.1);
  EXPECT_LT(Peak(Render(0.5)), 50) << "paused: silence";
  engine->SetAudioPause(false);
  Render(0.1);
  const auto after = Render(0.5);
  EXPECT_GT(Level(after, 440.0), 0.2) << "the music goes on";

  audio->SetMusicVolume(0);
  Render(0.1);
  EXPECT_LT(Peak(Render(0.3)), 50) << "music volume 0 silences the music";
}

}  // namespace
