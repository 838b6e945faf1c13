/*
 * Plays a timeline from JSON on bound scene objects and checks what position, activation and text
 * tracks do as time passes, along with pausing, stopping, wrap modes and time scale. A test starts
 * the player with the player's own Play, then calls the fixture's Play, which merely runs frames,
 * to let time go by. The last test leaves timelines aside and drives a looping sprite clip player
 * loaded from a scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "anim_fixture.h"
#include "engine/anim/sprite_clip_player.h"
#include "engine/anim/timeline_player.h"
#include "engine/content/content_error.h"
#include "engine/ui/text.h"

namespace anim_test {
namespace {

// The latest end, 4 s in the caption track, gives the duration. The position keys stop at 2 s and
// the lamp at 3 s, so tests can look at tracks that are over while the timeline still runs.
constexpr const char* kIntro = R"({"type": "Timeline", "tracks": [
  {"name": "walk", "kind": "position", "keys": [{"time": 0, "position": [0, 0]}, {"time": 2, "position": [4, 2]}]},
  {"name": "lamp", "kind": "activation", "clips": [{"start": 1, "end": 3}]},
  {"name": "caption", "kind": "text", "clips": [{"start": 0.5, "end": 1.5, "text": "Hello"},
                                                {"start": 2, "end": 4, "text": "Bye"}]}]})";

class TimelineTest : public AnimFixture {
 protected:
  TimelineTest() {
    dir.Write("timelines/intro.json", kIntro);
    walker = &engine->CreateObject("Walker");
    // Away from the first key at (0, 0), so a write by the track is visible. The keys hold only x
    // and y.
    walker->localPosition = {9.0f, 9.0f, 5.0f};
    lamp = &engine->CreateObject("Lamp");
    caption = &engine->CreateObject("Caption").AddComponent<eng::Text>();
    player = &engine->CreateObject("Director").AddComponent<eng::TimelinePlayer>();
    player->timeline = &engine->assets().Load<eng::Timeline>("timelines/intro.json");
    // Matched to the tracks by index: walk, lamp, caption. Changing the order in one place only
    // would drive the wrong objects. The text track is bound to the object that carries the Text,
    // not to the component.
    player->bindings = {walker, lamp, &caption->gameObject()};
  }
  // Runs frames until the timeline has played `seconds` more.
  void Play(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  eng::GameObject* walker = nullptr;
  eng::GameObject* lamp = nullptr;
  eng::Text* caption = nullptr;
  eng::TimelinePlayer* player = nullptr;
};

TEST_F(TimelineTest, TracksMoveSwitchAndCaptionTheirObjects) {
  EXPECT_DOUBLE_EQ(player->duration(), 4.0);
  caption->text = "(title)";  // outside its clips the track shows nothing, whatever the label held
  player->Play();
  // The first moment applies at once.
  EXPECT_FLOAT_EQ(walker->localPosition.x, 0.0f);
  EXPECT_FLOAT_EQ(walker->localPosition.z, 5.0f) << "depth is the scene's";
  EXPECT_FALSE(lamp->activeSelf());
  EXPECT_EQ(caption->text, "");

  Play(1.0);
  EXPECT_NEAR(player->time(), 1.0, 1e-4);
  // Half-way between the keys at 0 s and 2 s, so half of (4, 2).
  EXPECT_NEAR(walker->localPosition.x, 2.0f, 1e-3);
  EXPECT_NEAR(walker->localPosition.y, 1.0f, 1e-3);
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_EQ(caption->text, "Hello");
  EXPECT_EQ(player->currentText(2), "Hello");

  Play(0.75);  // 1.75: between two captions
  EXPECT_EQ(caption->text, "");
  Play(1.5);  // 3.25: past the last key, the lamp's clip is over
  EXPECT_FLOAT_EQ(walker->localPosition.x, 4.0f);
  EXPECT_FALSE(lamp->activeSelf());
  EXPECT_EQ(caption->text, "Bye");

  // 3.25 + 2 would be 5.25, but the default wrap mode stops the clock at 4 and still counts as
  // playing.
  Play(2.0);  // held at the end
  EXPECT_TRUE(player->isPlaying());
  EXPECT_DOUBLE_EQ(player->time(), 4.0);
  EXPECT_EQ(caption->text, "Bye") << "a clip that runs to the end stays while the timeline holds";
}

TEST_F(TimelineTest, PauseHoldsStopRewindsAndPlayGoesOn) {
  player->Play();
  Play(0.5);
  player->Pause();
  const double held = player->time();
  const float x = walker->localPosition.x;
  Play(1.0);
  EXPECT_EQ(player->state(), eng::PlayState::Paused);
  EXPECT_DOUBLE_EQ(player->time(), held);
  EXPECT_FLOAT_EQ(walker->localPosition.x, x);

  player->Play();  // from where it holds
  Play(0.5);
  EXPECT_NEAR(player->time(), held + 0.5, 1e-4);

  player->Stop();
  EXPECT_EQ(player->state(), eng::PlayState::Stopped);
  EXPECT_DOUBLE_EQ(player->time(), 0.0);
  // Runs frames only. The player was not started again, so its time must not move.
  Play(0.5);
  EXPECT_DOUBLE_EQ(player->time(), 0.0);
}

TEST_F(TimelineTest, WrapModesAtTheEnd) {
  player->wrapMode = eng::TimelineWrap::Loop;
  player->Play();
  // 4.5 s on a 4 s timeline leaves 0.5 s of the second round.
  Play(4.5);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_NEAR(player->time(), 0.5, 1e-3);

  // Rewinds to 0; otherwise the next Play would go on from about 0.5 s.
  player->Stop();
  player->wrapMode = eng::TimelineWrap::None;
  player->Play();
  Play(4.5);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_FLOAT_EQ(walker->localPosition.x, 4.0f) << "the last moment was applied before stopping";
}

TEST_F(TimelineTest, ATimelineRunsOnGameTime) {
  player->Play();
  engine->time().timeScale = 0.0f;
  Play(2.0);
  // At scale 0 the frames run but add no game time; at 0.5 below, 2 s of frames add 1 s.
  EXPECT_DOUBLE_EQ(player->time(), 0.0);
  engine->time().timeScale = 0.5f;
  Play(2.0);
  EXPECT_NEAR(player->time(), 1.0, 1e-4);
}

TEST_F(TimelineTest, BadTracksAreRefusedNamingTheField) {
  // The second clip starts at 1, before the first ends at 2. Clips of this track may not overlap,
  // and the error names the start of the later one.
  dir.Write("timelines/bad.json", R"({"type": "Timeline", "tracks": [
    {"kind": "activation", "clips": [{"start": 0, "end": 2}, {"start": 1, "end": 3}]}]})");
  try {
    engine->assets().Load("timelines/bad.json");
    FAIL() << "loaded";
  } catch (const eng::ContentError& e) {
    EXPECT_EQ(e.file(), "timelines/bad.json");
    EXPECT_EQ(e.field(), "tracks[0].clips[1].start");
  }
}

TEST_F(AnimFixture, AClipPlayerLoopsUntilStopped) {
  dir.Write("scenes/Box.json", R"({"objects": [{"name": "Box", "components": [
    {"type": "SpriteClipPlayer", "clip": {"frames": ["a", "b", "c"], "rate": 10}}]}]})");
  ASSERT_TRUE(engine->LoadSceneNow("Box"));
  auto* player = engine->FindObject("Box")->GetComponent<eng::SpriteClipPlayer>();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->isPlaying()) << "plays on creation";
  // At 10 per second each picture lasts 6 frames, and a pass of three takes 18.
  Frames(12);  // 0.2 s: the third frame
  EXPECT_EQ(player->shownFrameName(), "c");
  Frames(6);  // 0.3 s: round again
  EXPECT_EQ(player->shownFrameName(), "a");
  EXPECT_GT(player->normalizedTime(), 1.0);

  Frames(7);
  player->Stop();
  // A copy of its own, so the later comparison is with the picture as it was at the stop.
  const std::string shown(player->shownFrameName());
  Frames(20);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->shownFrameName(), shown) << "a stopped clip keeps its picture";
}

}  // namespace
}  // namespace anim_test
