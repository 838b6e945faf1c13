// A lost X display ends the process from inside Xlib, at whatever X call comes next, with exit(1)
// and no way back into the game: a frame's changes must be on disk before the frame is drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "support/shipped_game.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

// The shipped test_level won, the process ending as Xlib would end it while the frame that
// brought the won screen (and saved the win) is drawn.
void WinAndLoseTheDisplayWhileDrawing(const std::string& dataDir) {
  auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT, dataDir);
  if (!engine->LoadSceneNow("Start") || !engine->LoadSceneNow("test_level")) std::_Exit(3);
  engine->JoinPhase("draw.present", [](eng::Engine& e) {
    if (testing_support::WonScreenShows(e)) std::exit(1);
  });
  testing_support::RunFrames(*engine, 5);
  eng::GameObject* hero = engine->FindObject("Hero");
  eng::GameObject* finish = engine->FindObject("FinishZone");
  if (hero == nullptr || finish == nullptr) std::_Exit(4);
  hero->SetPosition(finish->position());
  testing_support::RunFrames(*engine, 180);
  std::_Exit(5);  // the won screen never came
}

TEST(DisplayLostTest, TheWinOfTheFrameBeingDrawnIsSaved) {
  testing_support::TempDir dir;
  dir.Write("data/store.json", "{\"max_level\": 0}");
  EXPECT_EXIT(WinAndLoseTheDisplayWhileDrawing(dir.File("data")), ::testing::ExitedWithCode(1), "");
  eng::Logger log;
  eng::KeyValueStore saved(dir.File("data/store.json"), log);
  EXPECT_GE(saved.Get("currentLevel", -1), 1) << "the win was lost with the display";
  EXPECT_GT(saved.Get("best_time_test_level"), 0) << "the won level's time too";
}

}  // namespace
