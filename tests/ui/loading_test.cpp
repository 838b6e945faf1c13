/*
 * Loads the Loading scene and runs it frame by frame to see where it leads: to the entry of gm()'s
 * scene list that current_level picks, or to Finish when the list has no such entry. The tests set
 * the list and the level before the load, then run enough frames for the wait to pass.
 */
#include <set>

#include "engine/ui/text.h"
#include "game/core/loading.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using LoadingTest = UiTest;

TEST_F(LoadingTest, PicksTheLevelOfCurrentLevelOrFinish) {
  Start();
  struct Row {
    int level;
    const char* scene;
  };
  // The list has indexes 0 to 2, so 3 is the first level past the end, and -1 falls back to entry
  // 0.
  const Row rows[] = {{2, "mission"}, {3, "Finish"}, {7, "Finish"}, {0, "MainMenu"}, {-1, "MainMenu"}};
  for (const Row& row : rows) {
    gm()._scenes = {"MainMenu", "Loading", "mission"};
    gm().current_level = row.level;
    ASSERT_TRUE(engine->LoadSceneNow("Loading"));
    Frames(115);  // two seconds on the screen
    EXPECT_EQ(engine->activeScene(), "Loading") << row.level;
    // Frame 115 is still inside the wait and frame 125 is past it.
    Frames(10);
    EXPECT_EQ(engine->activeScene(), row.scene) << row.level;
  }
}

TEST_F(LoadingTest, AnEmptySceneListLeadsToFinish) {
  for (int level : {0, -1}) {  // -1: a damaged store must not index the empty list
    Start();
    gm()._scenes.clear();
    gm().current_level = level;
    ASSERT_TRUE(engine->LoadSceneNow("Loading"));
    Frames(130);
    EXPECT_EQ(engine->activeScene(), "Finish") << level;
  }
}

TEST_F(LoadingTest, StoppedTimeRunsAgainBeforeTheWait) {
  Start();
  gm()._scenes = {"mission"};
  engine->time().timeScale = 0.0f;
  ASSERT_TRUE(engine->LoadSceneNow("Loading"));
  Frames(130);
  EXPECT_EQ(engine->time().timeScale, 1.0f);
  EXPECT_EQ(engine->activeScene(), "mission");
}

TEST_F(LoadingTest, EachVisitShowsAFreshAdviceLine) {
  Start();
  const auto& lines = gm()._languageSettings->_advise;
  std::set<std::string> seen;
  for (int visit = 0; visit < 12; ++visit) {
    ASSERT_TRUE(engine->LoadSceneNow("Loading"));
    Frames(1);
    const std::string& shown = Find("LoadingCanvas/Advice")->GetComponent<eng::Text>()->text;
    EXPECT_NE(std::find(lines.begin(), lines.end(), shown), lines.end()) << shown;
    seen.insert(shown);
  }
  // Lines may repeat between visits, so twelve visits need only three different ones.
  EXPECT_GT(seen.size(), 2u);
}

}  // namespace
}  // namespace ui_test
