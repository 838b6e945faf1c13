// The controls the player binds: their defaults, their store, and the shipped hero obeying them
// after a restart.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/storage/key_value_store.h"
#include "game/player/character.h"
#include "game/player/control_bindings.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace game::testing {
namespace {

using eng::Key;
using eng::PadButton;

TEST(ControlBindings, TheDefaultsAreTheKeysTheGameHasAlwaysHad) {
  const ControlBindings b;
  EXPECT_EQ(b.key(ControlAction::Fire), Key::LeftCtrl);
  EXPECT_EQ(b.key(ControlAction::Jump), Key::Space);
  EXPECT_EQ(b.key(ControlAction::Left), Key::Left);
  EXPECT_EQ(b.key(ControlAction::Right), Key::Right);
  EXPECT_EQ(b.button(ControlAction::Jump), PadButton::A);
  EXPECT_EQ(b.button(ControlAction::Fire), PadButton::X);
  for (ControlAction a : kControlActions) {
    EXPECT_FALSE(b.KeyConflicts(a));
    EXPECT_FALSE(b.ButtonConflicts(a));
  }
}

TEST(ControlBindings, ConflictsMarkEveryActionSharingAControl) {
  ControlBindings b;
  b.SetKey(ControlAction::Jump, Key::LeftCtrl);
  b.SetButton(ControlAction::Left, PadButton::X);
  EXPECT_TRUE(b.KeyConflicts(ControlAction::Jump));
  EXPECT_TRUE(b.KeyConflicts(ControlAction::Fire));
  EXPECT_FALSE(b.KeyConflicts(ControlAction::Left));
  EXPECT_TRUE(b.ButtonConflicts(ControlAction::Left));
  EXPECT_TRUE(b.ButtonConflicts(ControlAction::Fire));
  EXPECT_FALSE(b.ButtonConflicts(ControlAction::Jump));
}

// What the store holds that is no control the game can bind falls back to that action's default,
// and says so naming the file and the key; the good values stay.
TEST(ControlBindings, ADamagedStoreFallsBackToTheDefaults) {
  testing_support::TempDir dir;
  dir.Write("store.json",
            R"({"bind_key_left": -3, "bind_key_right": 100, "bind_key_jump": 27, "bind_key_fire": 0,)"
            R"( "bind_pad_left": 99, "bind_pad_right": 6, "bind_pad_jump": 1, "bind_pad_fire": -1})");
  eng::Logger log;
  testing_support::LogCapture lines(log);
  eng::KeyValueStore store(dir.File("store.json"), log);
  const ControlBindings b = ControlBindingStore::Load(store, log);
  ControlBindings expected;
  expected.SetKey(ControlAction::Right, Key::D);         // 'd', a key like any other
  expected.SetButton(ControlAction::Jump, PadButton::B);  // 1
  EXPECT_EQ(b, expected) << "Escape (27) and Start (6) are the game's own; -3, 0, 99 and -1 are nothing";
  for (const char* key : {"bind_key_left", "bind_key_jump", "bind_key_fire", "bind_pad_left", "bind_pad_right",
                          "bind_pad_fire"}) {
    EXPECT_TRUE(lines.Contains(dir.File("store.json") + ": " + key)) << key;
  }
  EXPECT_FALSE(lines.Contains("bind_key_right"));

  // A store file that is no store at all is set aside: every binding is its default.
  dir.Write("broken/store.json", R"({"bind_key_jump": 100, )");
  eng::KeyValueStore broken(dir.File("broken/store.json"), log);
  EXPECT_FALSE(broken.setAside().empty());
  EXPECT_EQ(ControlBindingStore::Load(broken, log), ControlBindings{});
}

// Rebound jump and right keys, saved, are what the shipped hero obeys after a restart; the old
// keys do nothing then.
TEST(ControlBindings, ARebindingSurvivesARestart) {
  testing_support::TempDir data;
  {
    auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT, data.path());
    ControlBindings b = ControlBindingStore::Load(engine->store(), engine->log());
    b.SetKey(ControlAction::Right, Key::D);
    b.SetKey(ControlAction::Jump, Key::W);
    b.SetButton(ControlAction::Jump, PadButton::RightShoulder);
    ControlBindingStore::Save(engine->store(), b);
    ASSERT_TRUE(engine->store().Flush());
  }
  auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT, data.path());
  ASSERT_TRUE(engine->LoadSceneNow("Start"));
  ASSERT_TRUE(engine->LoadSceneNow("test_level"));
  testing_support::RunFrames(*engine, 30);
  auto* hero = engine->FindFirst<Character>();
  ASSERT_NE(hero, nullptr);
  auto* input = engine->system<eng::Input>();
  auto press = [&](Key key, eng::InputAction action = eng::InputAction::Down) {
    eng::InputEvent e;
    e.device = eng::InputDevice::Key;
    e.action = action;
    e.key = key;
    input->Inject(e);
  };
  struct Case {
    Key key;
    bool forward, jump;
  };
  for (const Case& c : {Case{Key::Right, false, false}, Case{Key::Space, false, false}, Case{Key::D, true, false},
                        Case{Key::W, false, true}}) {
    SCOPED_TRACE(eng::KeyName(c.key));
    press(c.key);
    testing_support::RunFrames(*engine, 1);
    hero->inp->CheckInput(false);
    EXPECT_EQ(hero->inp->PressMoveForward(), c.forward);
    EXPECT_EQ(hero->inp->PressJump(), c.jump);
    press(c.key, eng::InputAction::Up);
    testing_support::RunFrames(*engine, 1);
  }
  EXPECT_EQ(ControlBindingStore::Load(engine->store(), engine->log()).button(ControlAction::Jump),
            PadButton::RightShoulder);
}

}  // namespace
}  // namespace game::testing
