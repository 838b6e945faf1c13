#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/input/input_script.h"
#include "support/run_game.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using FirstFrameTest = UiTest;

// Escape read in the very first frame of a level, before any start step of the level has run:
// the pause handler still finds its pop-up.
TEST(FirstFrame, EscapeInTheFirstFrameOfALevelPausesIt) {
  testing_support::TempDir dir;
  dir.Write("e.txt", "1 key down Escape\n");
  ASSERT_EQ(testing_support::RunGame({"--headless", "--scene", "test_level", "--frames", "60", "--input",
                                      dir.File("e.txt"), "--data-dir", dir.File("data"), "--dump-state",
                                      dir.File("s.json")}),
            0);
  const auto state = nlohmann::json::parse(dir.Read("s.json"));
  EXPECT_EQ(state["scene"], "test_level");
  EXPECT_EQ(state["timeScale"], 0.0);
  const nlohmann::json* popup = testing_support::DumpedObject(state, "LevelUI/PopupMenu");
  ASSERT_NE(popup, nullptr);
  const nlohmann::json* canvas = testing_support::DumpedComponent(*popup, "Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ((*canvas)["enabled"], true);
}

// The shipped level with its pop-up under another name: Escape, twice, neither pauses a game it
// could not go on from nor crashes, and the log says why once.
TEST(FirstFrame, EscapeWithoutAPopupMenuLeavesTheLevelRunningAndSaysWhyOnce) {
  testing_support::TempDir dir;
  std::filesystem::copy(RIDGERUN_SOURCE_CONTENT, dir.File("content"), std::filesystem::copy_options::recursive);
  std::string base = dir.Read("content/scenes/level_base.json");
  for (auto at = base.find("PopupMenu"); at != std::string::npos; at = base.find("PopupMenu", at)) {
    base.replace(at, 9, "PauseMenu");
  }
  dir.Write("content/scenes/level_base.json", base);
  dir.Write("e.txt", "1 key down Escape\n2 key up Escape\n30 key down Escape\n31 key up Escape\n");
  const std::string cmd = std::string(RIDGERUN_EXE) + " --headless --scene test_level --frames 60 --input " +
                          dir.File("e.txt") + " --content " + dir.File("content") + " --data-dir " +
                          dir.File("data") + " --dump-state " + dir.File("s.json") + " 2>" + dir.File("err.txt");
  ASSERT_EQ(std::system(cmd.c_str()), 0) << dir.Read("err.txt");
  const auto state = nlohmann::json::parse(dir.Read("s.json"));
  EXPECT_EQ(state["scene"], "test_level");
  EXPECT_EQ(state["timeScale"], 1.0);
  const std::string err = dir.Read("err.txt");
  const std::string told = "no canvas named \"PopupMenu\"";
  const auto first = err.find(told);
  ASSERT_NE(first, std::string::npos) << err;
  EXPECT_EQ(err.find(told, first + 1), std::string::npos) << err;
}

// The same through the menus: new game, story, loading, and Escape in the frame the level appears.
TEST_F(FirstFrameTest, EscapeInTheFrameTheLevelAppearsThroughTheMenus) {
  Start();
  in().Play(eng::ParseInputScript("10 pointer 0 down 640 368\n11 pointer 0 up 640 368\n"
                                  "20 pointer 0 down 780 570\n21 pointer 0 up 780 570\n",
                                  "menus.txt"));
  int frames = 0;
  while (engine->activeScene() != "level_01" && frames < 600) {
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(engine->activeScene(), "level_01");
  eng::InputEvent escape;
  escape.device = eng::InputDevice::Key;
  escape.action = eng::InputAction::Down;
  escape.key = eng::Key::Escape;
  in().Inject(escape);
  Frames(1);
  EXPECT_EQ(engine->time().timeScale, 0.0f);
  EXPECT_TRUE(engine->audioPause());
  EXPECT_TRUE(Shown("LevelUI/PopupMenu"));
  EXPECT_EQ(counter->clicks, 3);  // new game, start, pause
}

}  // namespace
}  // namespace ui_test
