/*
 * Measures the mixed sound of level_01 as samples, to show that shots, music and clicks are really
 * heard and that a pause silences them. The fixture mixes into memory, and Listen returns the
 * stretch of the capture that a run of frames produced, which Rms and Peak then measure. The last
 * test does the same from outside, running the game headless with an input script and reading the
 * WAV file and state dump it leaves. Loudness is judged mostly by comparing stretches of one run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/openal_output.h"
#include "engine/audio/sound_capture.h"
#include "engine/content/state_dump.h"
#include "game/audio/player_audio_system.h"
#include "game/audio/scene_audio_system.h"
#include "game_audio/level_sound_fixture.h"
#include "support/run_game.h"

namespace {

// Loudness of a stretch of mono samples, 0 (silence) to 1 (full scale).
double Rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  // Dividing by 32768 brings a sample into -1 to 1, so a steady 16384 gives 0.5. The mean is taken
  // over the whole range asked for, even where the samples end sooner, and an empty range gives 0.
  double sum = 0.0;
  for (std::size_t i = from; i < to && i < s.size(); ++i) sum += (s[i] / 32768.0) * (s[i] / 32768.0);
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}
// Returns the largest magnitude in raw sample units. Widening to int matters for -32768, whose
// magnitude does not fit in 16 bits.
int Peak(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  int p = 0;
  for (std::size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::abs(static_cast<int>(s[i])));
  return p;
}

// A shipped level mixed by OpenAL Soft's real mixer into memory while the game runs.
class HeardLevelTest : public audiotest::LevelSoundTest {
 protected:
  void SetUp() override {
    std::string why;
    auto loopback = eng::LoopbackOutput::Open(eng::SoundCapture::kSampleRate, 64, why);
    ASSERT_NE(loopback, nullptr) << why;
    engine = audiotest::MakeEngineHearing(std::move(loopback), data.path());
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow("Start", &error)) << error;
    ASSERT_TRUE(engine->LoadSceneNow("level_01", &error)) << error;
    input = engine->system<eng::Input>();
    audio = engine->system<eng::AudioSystem>();
    ASSERT_NE(audio->capture(), nullptr);
  }
  // Runs `seconds` of frames; returns where in the capture they begin and end.
  std::pair<std::size_t, std::size_t> Listen(double seconds) {
    // The capture keeps growing, so its length before and after the frames marks the stretch.
    // Seconds become whole frames with the fraction dropped: 0.5 gives 30.
    const std::size_t from = audio->capture()->samples().size();
    Frames(static_cast<int>(seconds * 60.0));
    return {from, audio->capture()->samples().size()};
  }
  double Rms(std::pair<std::size_t, std::size_t> span) const {
    // The leading :: is needed because the member of the same name hides the free function.
    return ::Rms(audio->capture()->samples(), span.first, span.second);
  }
  int Peak(std::pair<std::size_t, std::size_t> span) const {
    return ::Peak(audio->capture()->samples(), span.first, span.second);
  }
};

TEST_F(HeardLevelTest, TheShotsAreHeardOverTheMusicAndThePauseSilencesEverything) {
  Listen(1.0);  // lands
  audio->SetMusicVolume(0);  // the effects alone
  const auto standing = Listen(0.5);
  Press(eng::Key::LeftCtrl);
  const auto firing = Listen(1.0);
  EXPECT_GT(Rms(firing), 0.02) << "the shots are heard";
  // The added 1e-4 keeps the comparison meaningful when standing is completely silent and ten
  // times its loudness is 0.
  EXPECT_GT(Rms(firing), 10.0 * Rms(standing) + 1e-4) << "standing " << Rms(standing);

  audio->SetMusicVolume(100);
  const auto withMusic = Listen(0.5);
  EXPECT_GT(Rms(withMusic), 0.02);
  // Fire stays down on purpose: shots that went on during the pause would show up in the peak.
  Press(eng::Key::Escape);  // the pause, with fire still held
  Frames(1);
  Release(eng::Key::Escape);
  // These six frames are thrown away so that the click of the pause can fade before silence is
  // measured.
  Listen(0.1);
  const auto paused = Listen(1.0);
  EXPECT_LT(Peak(paused), 50) << "the pause silences music and shots alike";

  // The dump says which sources play: everything still holds its sound, but nothing is heard.
  const nlohmann::json state = eng::DumpState(*engine);
  int playing = 0;
  for (const auto& o : state["objects"]) {
    for (const auto& c : o["components"]) {
      // The defaults are chosen to be strict: a source without "audible" counts as audible and
      // fails, and one without "playing" is not counted.
      if (c.value("type", "") != "AudioSource" || !c.contains("state")) continue;
      playing += c["state"].value("playing", false);
      EXPECT_FALSE(c["state"].value("audible", true)) << o.value("path", "");
    }
  }
  // Without this, a dump with no playing source would pass the checks above.
  EXPECT_GT(playing, 0);

  Press(eng::Key::Escape);  // continue
  Frames(1);
  Release(eng::Key::Escape);
  Listen(0.1);
  EXPECT_GT(Rms(Listen(0.5)), 0.02) << "the music and the shots come back";
}

TEST_F(HeardLevelTest, ThePauseButtonsClickIsHeardAtOnceAndNotHeldForTheContinue) {
  Listen(1.0);  // lands
  audio->SetMusicVolume(0);
  Listen(0.5);
  Press(eng::Key::Escape);  // the pause
  // Measured from the very first frame of the pause, with the key still down, as the click must
  // not come late.
  const auto pausing = Listen(0.1);
  Release(eng::Key::Escape);
  EXPECT_GT(Peak(pausing), 2000) << "the pause's click sounds in the frames it pauses";
  EXPECT_LT(Peak(Listen(1.0)), 50) << "then the pause is silent";
  Press(eng::Key::Escape);  // continue
  const auto going = Listen(0.1);
  Release(eng::Key::Escape);
  EXPECT_GT(Peak(going), 2000) << "the continue's click";
  // Two equal clicks on top of each other would double the loudness to 2.0 times, and one alone
  // stays near 1.0, so 1.5 separates them.
  EXPECT_LT(Rms(going), 1.5 * Rms(pausing)) << "one click, not the pause's too, held until now";
}

// The game as a player runs it: a shipped level headless, its sound written to a file.
TEST(HeardRunTest, AHeadlessRunOfAShippedLevelIsHeardWhileTheHeroFiresAndSilentInThePause) {
  testing_support::TempDir dir;
  // A script line starts with the frame at which it applies. Fire goes down at 60 and is never
  // released, so the hero is still firing when the pause comes at 150.
  dir.Write("run.txt",
            "# stand, fire, pause with fire held\n"
            "60 key down LeftCtrl\n"
            "150 key down Escape\n"
            "151 key up Escape\n");
  const std::string wav = dir.path() + "/run.wav";
  const std::string dump = dir.path() + "/state.json";
  ASSERT_EQ(testing_support::RunGame({"--headless", "--scene", "level_01", "--frames", "240", "--data-dir",
                                      dir.path() + "/data", "--input", dir.path() + "/run.txt", "--audio-out", wav,
                                      "--dump-state", dump}),
            0);
  std::ifstream in(wav, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The samples are taken to start at byte 44, after a plain WAV header; the "data" tag expected
  // at byte 36 confirms that layout.
  ASSERT_GT(bytes.size(), 44u);
  ASSERT_EQ(bytes.substr(0, 4), "RIFF");
  ASSERT_EQ(bytes.substr(36, 4), "data");
  std::vector<std::int16_t> s((bytes.size() - 44) / 2);
  // Copies the bytes as they are, which fits a little-endian machine, since WAV samples are stored
  // low byte first.
  std::memcpy(s.data(), bytes.data() + 44, s.size() * 2);
  constexpr std::size_t kPerFrame = eng::SoundCapture::kSampleRate / 60;
  EXPECT_EQ(s.size(), 240 * kPerFrame) << "one frame's share of sound per frame";
  // Frames 30 to 60 hold music without shots. The firing stretch starts at 70, ten frames after
  // the key, and ends where the pause begins.
  const double music = Rms(s, 30 * kPerFrame, 60 * kPerFrame);
  const double firing = Rms(s, 70 * kPerFrame, 150 * kPerFrame);
  EXPECT_GT(music, 0.005) << "the level's music";
  EXPECT_GT(firing, 1.3 * music) << "the shots over it";
  // The capture starts with the first frame, so the script's frame 150 is the 150th share.
  EXPECT_GT(Peak(s, 149 * kPerFrame, 151 * kPerFrame), 2000) << "the pause's click, at once";
  // Starts ten frames after the pause so that its click is over.
  EXPECT_LT(Peak(s, 160 * kPerFrame, 240 * kPerFrame), 50) << "silent in the pause";

  std::ifstream dumpFile(dump);
  const nlohmann::json state = nlohmann::json::parse(dumpFile);
  const auto* heroObject = testing_support::DumpedObject(state, "Hero");
  ASSERT_NE(heroObject, nullptr);
  bool heroPlays = false;
  for (const auto& c : (*heroObject)["components"]) {
    // A one-shot that is still counted after 90 paused frames was suspended, not dropped.
    if (c.value("type", "") == "AudioSource" && c["state"].value("oneShots", 0) > 0) heroPlays = true;
  }
  EXPECT_TRUE(heroPlays) << "the hero's shots are held by the pause, not gone";
}

}  // namespace
