/*
 * Drives the score counter and its HUD text through a real engine, one frame at a time. Markers
 * placed in the level add their points to the level's total when a frame runs them, while the
 * running score grows through direct calls on the system. The HUD is tested apart from the system:
 * tests hand it a score with UpdateElement, run frames, and compare the list of texts that
 * appeared. Its count depends on scaled engine time, so frame counts in the tests stand for exact
 * numbers of steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/score/score_element.h"
#include "game/score/score_item.h"
#include "game/score/score_system.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

using game::ScoreItem;
using game::ScoreSystem;

// A level's score counter and HUD, made in code, with a star worth 10 and a kill worth 25.
class ScoreTest : public ::testing::Test {
 protected:
  // No frame runs here, so each test decides when the components first run. The links that a scene
  // would supply are set by hand before that.
  void SetUp() override {
    dir.Write("project.json", "{}");
    engine = testing_support::MakeEngine(dir.path());
    settings.StarItemTaken = 10;
    settings.EnemyKill = 25;
    eng::GameObject& s = engine->CreateObject("Score");
    system = &s.AddComponent<ScoreSystem>();
    system->_scoreSettings = &settings;
    eng::GameObject& hud = engine->CreateObject("HUD");
    text = &hud.AddComponent<eng::Text>();
    element = &hud.AddComponent<game::ScoreElement>();
    element->_text = text;
  }
  // The engine has to go first: members are destroyed in reverse order, so the settings that the
  // system points to would otherwise die before it.
  void TearDown() override { engine.reset(); }

  void Marker(ScoreItem::ScoreItemType type) {
    engine->CreateObject("marker").AddComponent<ScoreItem>()._scoreItemtype = type;
  }

  // The texts the HUD shows over `frames` frames, each change once.
  std::vector<std::string> Watch(int frames) {
    // The text is read before each frame and once after the last, so the first entry is what stood
    // there before any frame ran. `frames` must be at least 1, because back() on an empty list is
    // undefined.
    std::vector<std::string> shown;
    for (int i = 0; i < frames; ++i) {
      if (shown.empty() || shown.back() != text->text) shown.push_back(text->text);
      testing_support::RunFrames(*engine, 1);
    }
    if (shown.back() != text->text) shown.push_back(text->text);
    return shown;
  }

  testing_support::TempDir dir;
  std::unique_ptr<eng::Engine> engine;
  game::ScoreSettings settings;
  ScoreSystem* system = nullptr;
  eng::Text* text = nullptr;
  game::ScoreElement* element = nullptr;
};

TEST_F(ScoreTest, MarkersSumTheLevelsPointsAndEveryKillOrStarAddsToTheScore) {
  using T = ScoreItem::ScoreItemType;
  Marker(T::star);
  Marker(T::star);
  Marker(T::enemyKill);
  testing_support::RunFrames(*engine, 1);
  EXPECT_EQ(system->score_in_scene, 10 + 10 + 25);
  EXPECT_EQ(system->score, 0);
  EXPECT_EQ(text->text, "0") << "the HUD shows 0 from the start";

  system->AddStarScore();
  system->AddEnemyKillScore();
  system->AddEnemyKillScore();  // an enemy without a marker still counts
  EXPECT_EQ(system->score, 10 + 25 + 25);
  EXPECT_GT(system->score, system->score_in_scene);
  EXPECT_EQ(system->score_in_scene, 45) << "scoring never changes what the level holds";
}

TEST_F(ScoreTest, ALevelWithoutMarkersHoldsNoPointsAndAMarkerMadeLaterReportsWhenItFirstRuns) {
  testing_support::RunFrames(*engine, 2);
  EXPECT_EQ(system->score_in_scene, 0);
  Marker(ScoreItem::ScoreItemType::enemyKill);
  // Creating the marker adds nothing by itself; its 25 points arrive with the next frame.
  EXPECT_EQ(system->score_in_scene, 0);
  testing_support::RunFrames(*engine, 1);
  EXPECT_EQ(system->score_in_scene, 25);
}

struct CountUp {
  const char* name;
  int first;              // the score announced first
  int second;             // announced `after` frames later; 0 for none
  int after;
  std::vector<std::string> shown;
};

class HudCountUp : public ScoreTest, public ::testing::WithParamInterface<CountUp> {};

TEST_P(HudCountUp, ShowsTheNewValueLessFiveThenCountsUpByOne) {
  const CountUp& c = GetParam();
  testing_support::RunFrames(*engine, 2);
  element->UpdateElement(c.first);
  std::vector<std::string> shown = Watch(c.after);
  if (c.second != 0) {
    element->UpdateElement(c.second);
    // Five steps of three frames need only 15 frames, so 120 also shows that the count stops at
    // its target.
    std::vector<std::string> rest = Watch(120);
    // Both lists may hold the text that stood at the moment of the second update; it is dropped
    // once so that the joined list still names each change once.
    if (rest.front() == shown.back()) rest.erase(rest.begin());
    shown.insert(shown.end(), rest.begin(), rest.end());
  }
  EXPECT_EQ(shown, c.shown);
  EXPECT_FALSE(element->working);
}

INSTANTIATE_TEST_SUITE_P(
    Score, HudCountUp,
    ::testing::Values(CountUp{"ZeroToTen", 10, 0, 120, {"5", "6", "7", "8", "9", "10"}},
                      CountUp{"ZeroToThree", 3, 0, 120, {"-2", "-1", "0", "1", "2", "3"}},
                      // 10, then 20 after two steps: the running count jumps to 15 and goes on.
                      CountUp{"SecondStarMovesTheTarget", 10, 20, 7, {"5", "6", "7", "15", "16", "17", "18", "19", "20"}}),
    [](const ::testing::TestParamInfo<CountUp>& info) { return std::string(info.param.name); });

TEST_F(ScoreTest, EachCountStepWaitsFiveHundredthsOfASecondAndAPauseHoldsIt) {
  testing_support::RunFrames(*engine, 1);
  element->UpdateElement(10);
  ASSERT_EQ(text->text, "5");
  testing_support::RunFrames(*engine, 3);  // 0.05 s at 1/60 s a frame
  EXPECT_EQ(text->text, "6");
  engine->time().timeScale = 0.0f;
  // Unpaused, 30 frames would be time for ten steps.
  testing_support::RunFrames(*engine, 30);
  EXPECT_EQ(text->text, "6");
  engine->time().timeScale = 1.0f;
  // Four steps from 6 to 10 at three frames each make exactly 12 frames.
  testing_support::RunFrames(*engine, 12);
  EXPECT_EQ(text->text, "10");
}

// A HUD hidden mid-count (its routine ends with it) is not left "working": shown again it counts
// the rest of the way, and a later score counts too.
TEST_F(ScoreTest, AHudHiddenMidCountFinishesItOnceShownAndCountsLaterScores) {
  testing_support::RunFrames(*engine, 1);
  element->UpdateElement(10);
  testing_support::RunFrames(*engine, 3);
  ASSERT_EQ(text->text, "6");
  element->gameObject().SetActive(false);
  testing_support::RunFrames(*engine, 30);
  EXPECT_FALSE(element->working);
  EXPECT_EQ(text->text, "6");
  element->gameObject().SetActive(true);
  // The list opens with 6, the text left from before hiding, so the count resumes and does not
  // start over at 5.
  EXPECT_EQ(Watch(30), (std::vector<std::string>{"6", "7", "8", "9", "10"}));
  element->UpdateElement(20);
  // The list opens with 15, not 10: the update writes 20 - 5 at once, before a frame has run.
  EXPECT_EQ(Watch(30), (std::vector<std::string>{"15", "16", "17", "18", "19", "20"}));
}

}  // namespace
