#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/ui/text.h"
#include "game/score/score_system.h"
#include "game/score/win_canvas_controller.h"
#include "support/shipped_game.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

// The shipped level: its HUD shows the score from the start, and its won screen counts the
// level's share to the end with the stars, in either language. Frames go to the test temp folder.
class LevelScore : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelScore, TheHudShowsTheScoreAndTheWonScreenCountsIt) {
  auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT, "", 1, GetParam());
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("Start", &error)) << error;
  ASSERT_TRUE(engine->LoadSceneNow("test_level", &error)) << error;
  testing_support::RunFrames(*engine, 5);

  eng::GameObject* ui = engine->FindObject("LevelUI");
  ASSERT_NE(ui, nullptr);
  eng::GameObject* hud = ui->FindChild("UICanvas/HUD/Score");
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->GetComponent<eng::Text>()->text, "0");
  ASSERT_TRUE(game::ScoreSystem::Instance);
  game::ScoreSystem& score = *game::ScoreSystem::Instance;

  // Three quarters of the points: brass and silver, no gold.
  score.score_in_scene = 200;
  score.score = 150;
  eng::GameObject* won = ui->FindChild("WonCanvas");
  ASSERT_NE(won, nullptr);
  won->SetActive(true);
  const auto& screen = *won->GetComponent<game::WinCanvasController>();
  auto* render = engine->system<eng::RenderSystem>();
  std::string why;
  testing_support::RunFrames(*engine, 90);
  EXPECT_TRUE(render->WriteScreenshot(testing::TempDir() + "result_counting_" + GetParam() + ".png", why)) << why;
  testing_support::RunFrames(*engine, 80);
  EXPECT_TRUE(render->WriteScreenshot(testing::TempDir() + "result_" + GetParam() + ".png", why)) << why;

  EXPECT_EQ(screen._text->text, "75 / 100 %");
  EXPECT_TRUE(screen.brass);
  EXPECT_TRUE(screen.silver);
  EXPECT_FALSE(screen.gold);
}

INSTANTIATE_TEST_SUITE_P(Score, LevelScore, ::testing::Values("en", "ru"));

// level_04 holds 750 points, stars of 10 and kills of 30: every share a player can earn there
// counts to its exact percentage, the marks' edges among them.
TEST(LevelFourShare, EachShareCountsToItsExactPercentage) {
  struct Share {
    int score;
    const char* text;  // empty: the screen keeps its content text
    bool brass, silver, gold;
  };
  const Share shares[] = {{0, "", false, false, false},          {10, "2 / 100 %", false, false, false},
                          {240, "32 / 100 %", false, false, false}, {250, "34 / 100 %", true, false, false},
                          {450, "60 / 100 %", true, false, false},  {490, "66 / 100 %", true, false, false},
                          {500, "67 / 100 %", true, true, false},   {740, "99 / 100 %", true, true, false},
                          {750, "100 / 100 %", true, true, true}};
  testing_support::TempDir dir;
  auto engine = testing_support::StartShippedGame(dir.path(), "level_04");
  std::string error;
  for (const Share& share : shares) {
    SCOPED_TRACE(share.score);
    ASSERT_TRUE(engine->LoadSceneNow("level_04", &error)) << error;
    testing_support::RunFrames(*engine, 5);
    ASSERT_TRUE(game::ScoreSystem::Instance);
    game::ScoreSystem& score = *game::ScoreSystem::Instance;
    ASSERT_EQ(score.score_in_scene, 750);
    score.score = share.score;

    eng::GameObject* ui = engine->FindObject("LevelUI");
    ASSERT_NE(ui, nullptr);
    eng::GameObject* won = ui->FindChild("WonCanvas");
    ASSERT_NE(won, nullptr);
    const auto& screen = *won->GetComponent<game::WinCanvasController>();
    const std::string before = screen._text->text;
    won->SetActive(true);
    // 100 steps of 0.03 s and some to spare.
    testing_support::RunFrames(*engine, 200);

    EXPECT_EQ(screen._text->text, share.text[0] != '\0' ? std::string(share.text) : before);
    EXPECT_EQ(screen.brass, share.brass);
    EXPECT_EQ(screen.silver, share.silver);
    EXPECT_EQ(screen.gold, share.gold);
  }
}

}  // namespace
