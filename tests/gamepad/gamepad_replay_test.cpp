// A gamepad, through SDL's virtual joystick and game-controller layer, plays the shipped levels'
// recorded winning runs: the keys of each run become the pad's default buttons (or the stick).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/state_dump.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "game/ads/advert_controller.h"
#include "support/run_game.h"
#include "support/shipped_game.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"
#include "virtual_pad.h"

namespace gamepad_test {
namespace {

using nlohmann::json;
const std::string kContent = RIDGERUN_SOURCE_CONTENT;

// The run's keys as the pad presses them: the d-pad or the stick moves, A jumps, X fires.
void Press(VirtualPad& pad, const eng::InputEvent& e, bool stick) {
  // Any action other than Down is treated as a release.
  const bool down = e.action == eng::InputAction::Down;
  switch (e.key) {
    case eng::Key::Right:
      // 32767 is the top of SDL's signed 16-bit axis range, a full push. Left and right share this
      // axis, so releasing either key centres the stick.
      if (stick) pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, down ? 32767 : 0);
      else pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, down);
      break;
    case eng::Key::Left:
      if (stick) pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, down ? -32767 : 0);
      else pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, down);
      break;
    case eng::Key::Space: pad.Button(SDL_CONTROLLER_BUTTON_A, down); break;
    case eng::Key::LeftCtrl: pad.Button(SDL_CONTROLLER_BUTTON_X, down); break;
    // Records a failure without stopping the run, so the log names each unmapped key event.
    default: ADD_FAILURE() << "the run uses a key the pad has no default for: " << eng::KeyName(e.key);
  }
}

const json* Find(const json& state, const std::string& path) { return testing_support::DumpedObject(state, path); }

// Returns a copy, or a null value when the object or component is absent; unlike Find's pointer it
// does not depend on the dump staying alive.
json Fields(const json& state, const std::string& path, const std::string& type) {
  const json* o = Find(state, path);
  const json* c = o != nullptr ? testing_support::DumpedComponent(*o, type) : nullptr;
  return c != nullptr ? (*c)["fields"] : json();
}

class GamepadReplay : public ::testing::Test {
 protected:
  // The advert service is chosen through a static call and outlasts the fixture, so the desktop
  // one is put back for the next test.
  void TearDown() override { game::advertController::UseDesktopService(); }
  testing_support::TempDir dir;
};

TEST_F(GamepadReplay, EachRecordedRunWinsItsLevelWithThePadAsWithTheKeys) {
  struct Run {
    const char* level;
    bool stick;
  };
  // The flag alternates so that both ways of moving are covered: the d-pad on level_01 and
  // level_03, the stick on level_02 and level_04.
  const Run runs[] = {{"level_01", false}, {"level_02", true}, {"level_03", false}, {"level_04", true}};
  for (const Run& run : runs) {
    SCOPED_TRACE(run.level);
    const auto script = eng::LoadInputScript(kContent + "/scripts/win_" + std::string(run.level) + ".txt");
    // Also guards script.back() below, which needs at least one event.
    ASSERT_FALSE(script.empty());
    // Until the won screen shows, however long the level has grown; a minute past the script's
    // last key is room enough for the finish and the screen's delay.
    const int cap = script.back().frame + 3600;

    json byKeys;
    int frames = 0;
    {
      // The engine lives only in this block and is gone before the pad's engine starts; the dump
      // and the frame count are what remain. Separate data directories keep this run's saved win
      // out of the second one.
      auto engine = testing_support::StartShippedGame(dir.File(std::string(run.level) + "-keys"), run.level);
      engine->system<eng::Input>()->Play(script);
      frames = testing_support::RunUntil(*engine, testing_support::WonScreenShows, cap);
      ASSERT_GT(frames, 0) << "the keyboard run never won";
      byKeys = eng::DumpState(*engine);
    }
    json byPad;
    {
      // Declared before the engine, so the pad is already there when the game starts and is
      // destroyed after it.
      VirtualPad pad;
      ASSERT_TRUE(pad.ok()) << SDL_GetError();
      auto engine = testing_support::StartShippedGame(dir.File(std::string(run.level) + "-pad"), run.level);
      auto* input = engine->system<eng::Input>();
      // Takes in the pad's arrival before the first frame, so it is known by the time the script's
      // first press comes.
      input->ReadPlatformEvents();
      std::size_t next = 0;
      // Sends the events due in the coming frame: one stamped 120 goes out while frameCount is
      // still 119. The index only moves forward and stops at the first event not yet due, so the
      // script has to be in frame order.
      const auto press = [&](eng::Engine& e) {
        while (next < script.size() && script[next].frame == e.time().frameCount + 1) Press(pad, script[next++], run.stick);
      };
      // The keyboard run's length is the cap, so a slower pad run gets no extra frames, and a
      // quicker one fails the comparison too.
      EXPECT_EQ(testing_support::RunUntil(*engine, testing_support::WonScreenShows, frames, press), frames)
          << "the pad run wins in the same frame";
      EXPECT_EQ(input->padCount(), 1);
      byPad = eng::DumpState(*engine);
    }
    EXPECT_TRUE((*Find(byKeys, "LevelUI/WonCanvas"))["active"].get<bool>()) << "the keyboard run wins";
    ASSERT_NE(Find(byPad, "LevelUI/WonCanvas"), nullptr);
    EXPECT_TRUE((*Find(byPad, "LevelUI/WonCanvas"))["active"].get<bool>()) << "the pad run wins";
    EXPECT_EQ(Fields(byPad, "ScoreSystem", "ScoreSystem"), Fields(byKeys, "ScoreSystem", "ScoreSystem"));
    // Exact equality works because a full push of the stick has to move the hero just as the key
    // does; even a slight difference in speed would show here.
    EXPECT_EQ((*Find(byPad, "Hero"))["position"], (*Find(byKeys, "Hero"))["position"]) << "the same run to the bit";
  }
}

}  // namespace
}  // namespace gamepad_test
