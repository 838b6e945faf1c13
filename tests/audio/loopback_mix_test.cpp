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

// Six seconds of 440 Hz, then six of 660: longer than a clip kept in memory, so it streams.
std::string TwoToneWav() {
  std::string first = audiotest::ToneWav(440, 6.0, kRate, 0.5), second = audiotest::ToneWav(660, 6.0, kRate, 0.5);
  std::string s = first.substr(0, 40);
  const auto data = static_cast<std::uint32_t>(first.size() - 44 + second.size() - 44);
  s.replace(4, 4, std::string(4, '\0'));
  std::string size;
  audiotest::PutLe(size, 36 + data, 4);
  s.replace(4, 4, size);
  audiotest::PutLe(s, data, 4);
  return s + first.substr(44) + second.substr(44);
}

// Music streams from its file through a few queued buffers: nothing of it is held in memory, it
// plays on past the first buffers, loops back to the file's start, and ends when not looping.
// A short clip keeps no copy of its own once OpenAL holds it.
TEST_F(LoopbackMix, ALongClipStreamsFromItsFileLoopsAndEnds) {
  dir.Write("audio/music.wav", TwoToneWav());
  const eng::AudioClip music = audio->LoadClip("audio/music.wav");
  ASSERT_TRUE(music.data()->streamed());
  EXPECT_TRUE(music.data()->samples.empty());
  EXPECT_NEAR(music.length(), 12.0, 1e-6);
  EXPECT_FALSE(audio->LoadClip("audio/e660.wav").data()->streamed());
  EXPECT_TRUE(audio->LoadClip("audio/e660.wav").data()->samples.empty()) << "OpenAL holds the one copy";

  eng::AudioSource& s = engine->CreateObject("speaker").AddComponent<eng::AudioSource>();
  s.SetMusic(true);
  s.SetClip(music);
  s.SetLoop(true);
  s.Play();
  const auto start = Render(5.0);
  EXPECT_GT(Level(start, 440.0), 0.2);
  EXPECT_LT(Level(start, 660.0), 0.02);
  Render(2.0);
  const auto later = Render(4.0);  // 7 to 11 s in: the second half of the file
  EXPECT_GT(Level(later, 660.0), 0.2);
  EXPECT_LT(Level(later, 440.0), 0.02);
  EXPECT_NEAR(s.time(), 11.0, 0.1);
  Render(1.5);
  const auto looped = Render(2.0);  // 12.5 to 14.5 s: from the start again
  EXPECT_GT(Level(looped, 440.0), 0.2);
  EXPECT_LT(Level(looped, 660.0), 0.02);
  EXPECT_NEAR(s.time(), 2.5, 0.1);

  s.SetLoop(false);
  Render(10.5);
  EXPECT_FALSE(s.isPlaying()) << "played to its end";
  EXPECT_LT(Peak(Render(0.5)), 50);
}

}  // namespace
