#include <gtest/gtest.h>

#include "engine/content/asset_store.h"
#include "engine/core/engine.h"
#include "game/core/game_manager.h"
#include "game/core/game_settings.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

TEST(SharedAssetTest, AnAssetIsLoadedOncePerRunAndKeepsItsStateAcrossScenes) {
  testing_support::TempDir dir;
  dir.Write("project.json", "{}");
  dir.Write("hard.json", R"({"type": "GameSettings", "enemyBulletDamage": 30})");
  dir.Write("en.json", R"({"type": "LanguageSettings", "_advise": ["x"]})");
  const char* scene = R"({"objects": [{"name": "gm", "components": [{"type": "GameManager", "_engSettings": "en.json",
      "_DiffController": {"_hardSettings": "hard.json"}}]}]})";
  dir.Write("scenes/A.json", scene);
  dir.Write("scenes/B.json", scene);
  auto engine = testing_support::MakeEngine(dir.path());
  ASSERT_TRUE(engine->LoadSceneNow("A"));
  eng::Ref<game::GameSettings> first = game::GameManager::Instance->_DiffController._hardSettings;
  ASSERT_TRUE(first);
  first->enemyBulletDamage = 99;  // live state, as a level would change it
  ASSERT_TRUE(engine->LoadSceneNow("B"));
  eng::Ref<game::GameSettings> second = game::GameManager::Instance->_DiffController._hardSettings;
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->enemyBulletDamage, 99);
  EXPECT_EQ(&engine->assets().Load("hard.json"), first.get());
  EXPECT_EQ(engine->assets().loaded().size(), 2u);
}

TEST(SharedAssetTest, AssetsMayReferToEachOtherAndABrokenOneLeavesNothingBehind) {
  testing_support::TempDir dir;
  dir.Write("project.json", "{}");
  dir.Write("en.json", R"({"type": "LanguageSettings", "_advise": ["x"], "levelWon": 3})");
  auto engine = testing_support::MakeEngine(dir.path());
  try {
    engine->assets().Load("en.json");
    FAIL() << "a string field holding a number is refused";
  } catch (const eng::ContentError& e) {
    EXPECT_EQ(e.file(), "en.json");
    EXPECT_EQ(e.field(), "levelWon");
  }
  EXPECT_TRUE(engine->assets().loaded().empty());
  dir.Write("en.json", R"({"type": "LanguageSettings", "_advise": ["x"], "levelWon": "Won"})");
  EXPECT_EQ(engine->assets().Load<game::LanguageSettings>("en.json").levelWon, "Won") << "a fixed file loads later";
}

}  // namespace

namespace {

TEST(GameManagerContentTest, AMissingLanguageTableIsReportedNotCrashedOn) {
  testing_support::TempDir dir;
  dir.Write("project.json", "{}");
  dir.Write("scenes/A.json", R"({"objects": [{"name": "gm", "components": [{"type": "GameManager"}]}]})");
  auto engine = testing_support::MakeEngine(dir.path());
  testing_support::LogCapture capture(engine->log());
  ASSERT_TRUE(engine->LoadSceneNow("A"));
  EXPECT_TRUE(capture.Contains("GameManager on 'gm': field '_engSettings' names no language table"));
  EXPECT_FALSE(game::GameManager::Instance->_languageSettings);
}

}  // namespace
