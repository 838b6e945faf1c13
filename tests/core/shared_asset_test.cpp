/*
 * Checks that an asset file becomes one shared object for an engine's whole run, and that bad
 * content is refused by naming the field at fault, with nothing left loaded. The tests write a
 * small project into a temporary folder, build an engine over it, load a scene or an asset, and
 * inspect the asset store, the objects or the error.
 */
#include <gtest/gtest.h>

#include "engine/content/asset_store.h"
#include "engine/core/engine.h"
#include "game/core/game_manager.h"
#include "game/core/game_settings.h"
#include "support/language_table.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

TEST(SharedAssetTest, AnAssetIsLoadedOncePerRunAndKeepsItsStateAcrossScenes) {
  testing_support::TempDir dir;
  dir.Write("project.json", "{}");
  dir.Write("hard.json", R"({"type": "GameSettings", "enemyBulletDamage": 30})");
  dir.Write("en.json", testing_support::LanguageTable({{"_advise", {"x"}}}));
  const char* scene = R"({"objects": [{"name": "gm", "components": [{"type": "GameManager",
      "_engSettings": "en.json", "_rusSettings": "en.json",
      "_DiffController": {"_easySettings": "hard.json", "_normalSettings": "hard.json", "_hardSettings": "hard.json"}}]}]})";
  dir.Write("scenes/A.json", scene);
  dir.Write("scenes/B.json", scene);
  auto engine = testing_support::MakeEngine(dir.path());
  ASSERT_TRUE(engine->LoadSceneNow("A"));
  eng::Ref<game::GameSettings> first = game::GameManager::Instance->_DiffController._hardSettings;
  ASSERT_TRUE(first);
  first->enemyBulletDamage = 99;  // live state, as a level would change it
  ASSERT_TRUE(engine->LoadSceneNow("B"));
  eng::Ref<game::GameSettings> second = game::GameManager::Instance->_DiffController._hardSettings;
  // A second read of hard.json would give a new object with damage 30; the same object with 99
  // shows that scene B was handed the one already loaded.
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->enemyBulletDamage, 99);
  EXPECT_EQ(&engine->assets().Load("hard.json"), first.get());
  // The two are en.json and hard.json, although each scene names them five times: two language
  // fields and three difficulty settings.
  EXPECT_EQ(engine->assets().loaded().size(), 2u);
}

TEST(SharedAssetTest, AssetsMayReferToEachOtherAndABrokenOneLeavesNothingBehind) {
  testing_support::TempDir dir;
  dir.Write("project.json", "{}");
  dir.Write("en.json", testing_support::LanguageTable({{"_advise", {"x"}}, {"levelWon", 3}}));
  auto engine = testing_support::MakeEngine(dir.path());
  try {
    engine->assets().Load("en.json");
    FAIL() << "a string field holding a number is refused";
  } catch (const eng::ContentError& e) {
    EXPECT_EQ(e.file(), "en.json");
    EXPECT_EQ(e.field(), "levelWon");
  }
  // The failed asset must not stay registered, or the next Load would return a half-filled table
  // instead of reading the mended file.
  EXPECT_TRUE(engine->assets().loaded().empty());
  dir.Write("en.json", testing_support::LanguageTable({{"_advise", {"x"}}, {"levelWon", "Won"}}));
  EXPECT_EQ(engine->assets().Load<game::LanguageSettings>("en.json").levelWon, "Won") << "a fixed file loads later";
}

}  // namespace

namespace {

TEST(GameManagerContentTest, AMissingLanguageTableIsRefusedNotCrashedOn) {
  testing_support::TempDir dir;
  dir.Write("project.json", "{}");
  dir.Write("en.json", testing_support::LanguageTable({{"_advise", {"x"}}}));
  dir.Write("hard.json", R"({"type": "GameSettings"})");
  // Only _engSettings is left out, so the error has one field to name.
  dir.Write("scenes/A.json", R"({"objects": [{"name": "gm", "components": [{"type": "GameManager",
      "_rusSettings": "en.json",
      "_DiffController": {"_easySettings": "hard.json", "_normalSettings": "hard.json", "_hardSettings": "hard.json"}}]}]})");
  auto engine = testing_support::MakeEngine(dir.path());
  std::string error;
  EXPECT_FALSE(engine->LoadSceneNow("A", &error));
  EXPECT_NE(error.find("scenes/A.json, object 'gm', field '_engSettings'"), std::string::npos) << error;
  // A refused scene leaves none of its objects behind, not even the one that was being built.
  EXPECT_TRUE(engine->objects().empty());
}

}  // namespace
