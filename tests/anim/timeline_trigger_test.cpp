/*
 * Checks, with physics running, an area whose controller starts a timeline when a collider enters
 * and deactivates the area ten seconds later. The fixture builds the engine, the prop and the
 * timeline player; a test adds an Area, runs a few frames and may then send a Walker through it.
 * The controller's worked flag serves both ways: set beforehand it marks the area as used up, and
 * otherwise tests poll it to learn when the timeline started.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/anim_setup.h"
#include "engine/anim/timeline_player.h"
#include "engine/app/app_options.h"
#include "engine/app/engine_modules.h"
#include "engine/content/asset_store.h"
#include "engine/content/project_settings.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_setup.h"
#include "engine/tiled/tiled_setup.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/level/timeline_controller.h"
#include "hero_machine.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace anim_test {
namespace {

// A trigger area at x = 5 with a timeline that slides a prop from x = 0 to 10 over 20 s, and
// walkers that cross the area from the left at 5 units a second.
class TimelineTriggerTest : public ::testing::Test {
 protected:
  TimelineTriggerTest() {
    dir.Write("timelines/slide.json", R"({"type": "Timeline", "tracks": [{"kind": "position",
      "keys": [{"time": 0, "position": [0, 0]}, {"time": 20, "position": [10, 0]}]}]})");
    engine = testing_support::MakeEngine(dir.path());
    // Set before InstallPhysics, so the section is in place when physics is installed.
    engine->project().SetSection("physics", {{"gravity", {0.0, 0.0}}});
    eng::InstallPhysics(*engine);
    eng::InstallTiled(*engine);
    eng::InstallAnimation(*engine);

    prop = &engine->CreateObject("Prop");
    // Off the track's first key, so a prop found at x = 0 proves that the first moment was
    // applied.
    prop->localPosition = {3.0f, 3.0f, 0.0f};
    director = &engine->CreateObject("Director").AddComponent<eng::TimelinePlayer>();
    director->timeline = &engine->assets().Load<eng::Timeline>("timelines/slide.json");
    director->bindings = {prop};
  }

  game::TimeLineController& Area(bool worked) {
    eng::GameObject& area = engine->CreateObject("Area");
    area.localPosition = {5.0f, 0.0f, 0.0f};
    auto& box = area.AddComponent<eng::BoxCollider2D>();
    // Centred on x = 5, a width of 1 covers 4.5 to 5.5.
    box.size = {1.0f, 4.0f};
    box.isTrigger = true;
    auto& controller = area.AddComponent<game::TimeLineController>();
    controller._playDirector = director;
    controller.worked = worked;
    return controller;
  }

  void Walker(const char* name) {
    eng::GameObject& o = engine->CreateObject(name);
    // Half of its 0.5 width puts the front edge at 3.75, which is 0.75 short of the area. At 5
    // units a second it touches after 0.15 s and is out again after 0.45 s.
    o.localPosition = {3.5f, 0.0f, 0.0f};
    auto& rb = o.AddComponent<eng::Rigidbody2D>();
    rb.gravityScale = 0.0f;
    rb.fixedRotation = true;
    rb.SetVelocity({5.0f, 0.0f});
    o.AddComponent<eng::BoxCollider2D>().size = {0.5f, 0.5f};
  }

  void Frames(int n) { testing_support::RunFrames(*engine, n); }
  double Now() const { return engine->time().time; }

  // Declared before engine and so destroyed after it.
  testing_support::TempDir dir;
  std::unique_ptr<eng::Engine> engine;
  eng::GameObject* prop = nullptr;
  eng::TimelinePlayer* director = nullptr;
};

TEST_F(TimelineTriggerTest, HoldsAtTheBeginningUntilSomethingEnters) {
  game::TimeLineController& area = Area(false);
  Frames(30);
  EXPECT_EQ(director->state(), eng::PlayState::Paused);
  EXPECT_DOUBLE_EQ(director->time(), 0.0);
  EXPECT_FLOAT_EQ(prop->localPosition.x, 0.0f) << "the first moment is applied while it holds";
  EXPECT_FALSE(area.worked);
}

TEST_F(TimelineTriggerTest, AlreadyWorkedNeverPlays) {
  game::TimeLineController& area = Area(true);
  Frames(2);
  Walker("Hero");
  // Twelve seconds outlast the ten-second delay, so a deactivation scheduled by mistake would
  // show.
  Frames(60 * 12);
  EXPECT_NE(director->state(), eng::PlayState::Playing);
  EXPECT_DOUBLE_EQ(director->time(), 0.0);
  EXPECT_TRUE(area.gameObject().activeSelf()) << "nothing was scheduled";
}

TEST_F(TimelineTriggerTest, TheFirstColliderStartsItAndTheAreaGoesTenSecondsLater) {
  game::TimeLineController& area = Area(false);
  Frames(2);
  Walker("Hero");
  double started = -1.0;
  // Stepping one frame at a time fixes the start to within a frame. The 5 s limit ends the loop if
  // nothing enters, leaving -1 for the assert.
  while (started < 0.0 && Now() < 5.0) {
    Frames(1);
    if (area.worked) started = Now();
  }
  ASSERT_GE(started, 0.0) << "the hero never reached the area";
  EXPECT_TRUE(director->isPlaying());

  Frames(60 * 4);
  Walker("Second");
  const double timeBefore = director->time();
  Frames(60);  // the second walker crosses the area
  EXPECT_NEAR(director->time(), timeBefore + 1.0, 1e-3) << "a second collider changes nothing";

  double gone = -1.0;
  while (gone < 0.0 && Now() < started + 20.0) {
    Frames(1);
    if (!area.gameObject().activeSelf()) gone = Now();
  }
  ASSERT_GE(gone, 0.0) << "the area was never deactivated";
  // Counted from the first entry: had the second walker restarted the delay some 4 s later, this
  // would be about 14. The tolerance is the one frame that polling can miss by.
  EXPECT_NEAR(gone - started, 10.0, 1.0 / 60.0 + 1e-6);
  // Only about half of its 20 s has gone by.
  EXPECT_TRUE(director->isPlaying()) << "the timeline itself plays on";
}

}  // namespace
}  // namespace anim_test
