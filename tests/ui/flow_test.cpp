#include <cstdio>

#include "engine/input/input_script.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using FlowTest = UiTest;

// The whole way through by a played input script, with the mouse and the keyboard: main menu, new
// game, story, loading, the level, pause, continue, pause, back to the main menu.
TEST_F(FlowTest, MenuToLevelAndBackByInputScript) {
  Start();
  // The shipped list names the hand-made levels in their order.
  ASSERT_FALSE(gm()._scenes.empty());
  for (std::size_t i = 0; i < gm()._scenes.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "level_%02zu", i + 1);
    EXPECT_EQ(gm()._scenes[i], name);
  }
  in().Play(eng::ParseInputScript(R"(# new game, then the story's start button
10 pointer 0 down 640 368
11 pointer 0 up 640 368
20 pointer 0 down 780 570
21 pointer 0 up 780 570
# in the level: pause, continue, pause, main menu
200 key down Escape
201 key up Escape
210 key down Escape
211 key up Escape
220 key down Escape
221 key up Escape
230 pointer 0 down 640 420
231 pointer 0 up 640 420
)",
                                  "flow.txt"));
  Frames(15);
  EXPECT_EQ(engine->activeScene(), "MainMenu");
  EXPECT_TRUE(Shown("Story"));
  Frames(10);
  EXPECT_EQ(engine->activeScene(), "Loading");
  Frames(175);  // frame 200
  EXPECT_EQ(engine->activeScene(), "level_01");
  EXPECT_NE(engine->FindObject("Hero"), nullptr);
  Frames(5);
  EXPECT_TRUE(Shown("LevelUI/PopupMenu"));
  EXPECT_EQ(engine->time().timeScale, 0.0f);
  Frames(10);
  EXPECT_FALSE(Shown("LevelUI/PopupMenu"));
  EXPECT_EQ(engine->time().timeScale, 1.0f);
  Frames(10);
  EXPECT_TRUE(Shown("LevelUI/PopupMenu"));
  Frames(11);
  EXPECT_EQ(engine->activeScene(), "MainMenu");
  EXPECT_EQ(engine->time().timeScale, 1.0f);
  EXPECT_FALSE(engine->audioPause());
  EXPECT_EQ(counter->clicks, 6);
}

}  // namespace
}  // namespace ui_test
