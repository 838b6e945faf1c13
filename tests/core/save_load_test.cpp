/*
 * Drives a real GameManager, created by loading the Start scene, against a store in a temporary
 * folder and checks how levels and difficulty pass between the two. The tests set fields on the
 * manager or keys in the store, call a SaveLoad or manager method, and read the other side. Where
 * start-up itself is tested, the keys are on disk before the engine is built, either flushed ahead
 * of Restart or written as a store.json by hand. gm() goes through the static Instance, so a scene
 * has to be loaded before it is used.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/storage/key_value_store.h"
#include "game/core/game_manager.h"
#include "game/core/save_load.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

using game::DifficultyLevelsController;
using game::GameManager;
using game::SaveLoad;
using Level = DifficultyLevelsController::DifficultyLevels;

// A real GameManager from the shipped content, over a store of the test's own.
class SaveLoadTest : public ::testing::Test {
 protected:
  void Start(const std::string& language = "en") {
    engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT, data.path(), 1, language);
    ASSERT_TRUE(engine->LoadSceneNow("Start"));
    ASSERT_TRUE(GameManager::Instance);
  }
  // The old engine is gone before the new one opens the same data folder, so the new one reads
  // what the old one left on disk. On a first call the pointer is null and reset does nothing, so
  // a test may call this without Start.
  void Restart(const std::string& language = "en") {
    engine.reset();
    Start(language);
  }
  GameManager& gm() { return *GameManager::Instance; }
  eng::KeyValueStore& store() { return engine->store(); }

  // Declared before the engine because members are destroyed in reverse order: the folder must
  // still be there while the engine shuts down.
  testing_support::TempDir data;
  std::unique_ptr<eng::Engine> engine;
};

TEST_F(SaveLoadTest, FirstRunStartsAtZeroAndWritesNothing) {
  Start();
  EXPECT_EQ(gm().current_level, 0);
  EXPECT_EQ(gm().max_level, 0);
  EXPECT_EQ(gm()._DiffController.currDiffLevel, Level::normal);
  // Reading an absent key gives its default without adding the key.
  EXPECT_TRUE(store().values().empty());
}

// Save weighs the manager's max_level against the stored one: 3 against 5 leaves 5, 6 replaces it.
// currentLevel has no such guard and is stored as it is, here 1.
TEST_F(SaveLoadTest, StoredMaxLevelNeverGoesDown) {
  Start();
  store().Set("max_level", 5);
  gm().max_level = 3;
  gm().current_level = 1;
  SaveLoad::Save();
  EXPECT_EQ(store().Get("max_level"), 5);
  EXPECT_EQ(store().Get("currentLevel"), 1);
  gm().max_level = 6;
  SaveLoad::Save();
  EXPECT_EQ(store().Get("max_level"), 6);
}

TEST_F(SaveLoadTest, RestartResumesAtTheFurthestLevelAndKeepsTheDifficulty) {
  Start();
  store().Set("currentLevel", 2);
  store().Set("max_level", 4);
  store().Set("difficultLevel", 2);
  ASSERT_TRUE(store().Flush());
  Restart();
  // The stored currentLevel of 2 is passed over: play resumes at max_level, 4.
  EXPECT_EQ(gm().current_level, 4);
  EXPECT_EQ(gm().max_level, 4);
  EXPECT_EQ(gm()._DiffController.currDiffLevel, Level::hard);
}

TEST_F(SaveLoadTest, NextLevelMarksAdvancesSavesAndGoesToMission) {
  Start();
  engine->SetAudioPause(true);
  gm().current_level = 1;
  gm().max_level = 3;
  gm().NextLevel();
  EXPECT_FALSE(engine->audioPause());
  // The mark goes to the level just won, so its key is built from current_level before the step
  // from 1 to 2. max_level steps from its own value, 3 to 4.
  EXPECT_EQ(store().Get("level1"), 1);
  EXPECT_EQ(gm().current_level, 2);
  EXPECT_EQ(gm().max_level, 4);
  EXPECT_EQ(store().Get("max_level"), 4);
  EXPECT_EQ(store().Get("currentLevel"), 2);
  EXPECT_EQ(engine->activeScene(), "Start") << "the load waits for the end of the frame";
}

TEST_F(SaveLoadTest, DeleLevelRemovesMarksOneToTenOnly) {
  Start();
  // Marks 0 and 11 lie just outside the range that is removed, so a loop bound wrong by one at
  // either end would show.
  for (int n = 0; n <= 11; ++n) store().Set("level" + std::to_string(n), 1);
  SaveLoad::DeleLevel();
  EXPECT_TRUE(store().Has("level0"));
  EXPECT_TRUE(store().Has("level11"));
  for (int n = 1; n <= 10; ++n) EXPECT_FALSE(store().Has("level" + std::to_string(n))) << n;
}

TEST_F(SaveLoadTest, ClearForNewGameForgetsLevelsNotTheDifficulty) {
  Start();
  store().Set("max_level", 7);
  gm().max_level = 7;
  gm().current_level = 7;
  gm()._DiffController.currDiffLevel = Level::easy;
  SaveLoad::ClearForNewGame();
  EXPECT_EQ(gm().max_level, 0);
  EXPECT_EQ(gm().current_level, 0);
  // The default of -1 tells a stored 0 from an absent key, which would read as 0 without it.
  EXPECT_EQ(store().Get("max_level", -1), 0);
  EXPECT_EQ(store().Get("currentLevel", -1), 0);
  EXPECT_EQ(store().Get("difficultLevel", -1), 0);
  store().Delete("max_level");
  // GetMaxLevel copies the store over the field even when the field is higher, so 9 becomes 0
  // here.
  gm().max_level = 9;
  SaveLoad::GetMaxLevel();
  EXPECT_EQ(gm().max_level, 0) << "an absent key reads as 0";
}

TEST_F(SaveLoadTest, DamagedDifficultyFallsBackToTheNormalSettings) {
  Start();
  store().Set("difficultLevel", 7);
  ASSERT_TRUE(store().Flush());
  Restart();
  // The settings object is picked when SetGameSettings runs, so it is called again after
  // currDiffLevel changes. The second call shows that normal is the fallback and not the answer
  // for every level.
  gm().SetGameSettings();
  EXPECT_EQ(gm()._DiffController._currSettings, gm()._DiffController._normalSettings);
  gm()._DiffController.currDiffLevel = Level::hard;
  gm().SetGameSettings();
  EXPECT_EQ(gm()._DiffController._currSettings, gm()._DiffController._hardSettings);
}

// A hand-edited or damaged store: a negative level replayed the first level win after win.
TEST_F(SaveLoadTest, AStoredLevelOrDifficultyTheGameHasNotIsRefusedWithAWarning) {
  // One key is bad in each case and the other must still come through: -4 reads as level 0 while
  // difficulty 2 stays hard, and 9 and -1, above and below the range, read as normal while level 3
  // stays.
  const struct {
    const char* text;
    int maxLevel;
    Level difficulty;
    const char* warned;
  } cases[] = {
      {"{\"max_level\": -4, \"difficultLevel\": 2}", 0, Level::hard, "max_level = -4"},
      {"{\"max_level\": 3, \"difficultLevel\": 9}", 3, Level::normal, "difficultLevel = 9"},
      {"{\"max_level\": 3, \"difficultLevel\": -1}", 3, Level::normal, "difficultLevel = -1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    testing_support::TempDir dir;
    dir.Write("store.json", c.text);
    engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT, dir.path());
    // Capturing starts once the engine is built, so the warnings looked for are those given while
    // the scene loads.
    testing_support::LogCapture capture(engine->log());
    ASSERT_TRUE(engine->LoadSceneNow("Start"));
    EXPECT_EQ(gm().max_level, c.maxLevel);
    EXPECT_EQ(gm().current_level, c.maxLevel);
    EXPECT_EQ(gm()._DiffController.currDiffLevel, c.difficulty);
    EXPECT_TRUE(capture.Contains(c.warned)) << "no warning names the key";
    EXPECT_TRUE(capture.Contains(dir.File("store.json"))) << "no warning names the file";
    // The engine belongs to the fixture and would outlive this round's folder, so it is closed
    // here by hand.
    engine.reset();
  }
}

// A progress key edited into something no integer (a float, a string, a bool, null, 2^63) loses
// that key only: the shipped game keeps the difficulty, the best time and the bindings.
TEST_F(SaveLoadTest, AStoredKeyThatIsNoIntegerCostsOnlyThatKey) {
  for (const char* value : {"5.5", "\"5\"", "true", "null", "9223372036854775808"}) {
    SCOPED_TRACE(value);
    testing_support::TempDir dir;
    dir.Write("store.json", std::string("{\"max_level\": ") + value +
                                ", \"difficultLevel\": 2, \"best_time_level_01\": 73350, \"bind_key_jump\": 119}");
    engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT, dir.path());
    ASSERT_TRUE(engine->LoadSceneNow("Start"));
    EXPECT_EQ(gm().max_level, 0);
    EXPECT_EQ(gm()._DiffController.currDiffLevel, Level::hard);
    EXPECT_EQ(store().Get("best_time_level_01"), 73350);
    EXPECT_EQ(store().Get("bind_key_jump"), 119);
    EXPECT_FALSE(store().setAside().empty()) << "the file as it was is kept";
    // Closing the engine comes before the read, so the text checked is what a whole run leaves
    // behind: a new file holding the good keys, as the original was set aside.
    engine.reset();
    const std::string written = dir.Read("store.json");
    EXPECT_NE(written.find("\"difficultLevel\": 2"), std::string::npos) << written;
    EXPECT_NE(written.find("\"best_time_level_01\": 73350"), std::string::npos) << written;
  }
}

// Only ru selects the Russian text; a language without an expected text of its own, such as uk or
// de, gets the English one.
TEST_F(SaveLoadTest, LanguageTableFollowsTheDeviceLanguage) {
  const struct {
    const char* device;
    const char* levelWon;
  } cases[] = {{"ru", "Этап пройден!"}, {"en", "Stage cleared!"}, {"uk", "Stage cleared!"}, {"de", "Stage cleared!"}};
  for (const auto& c : cases) {
    Restart(c.device);
    EXPECT_EQ(gm()._languageSettings->SetText(game::LanguageSettings::TextInGame::levelWon), c.levelWon) << c.device;
  }
}

// Play changes the scale only when it is 0, so slow motion at 0.5 goes on. Pause does not remember
// the earlier scale: the clock comes back at 1.0, not 0.5.
TEST_F(SaveLoadTest, PlayRestoresOnlyAStoppedClock) {
  Start();
  engine->time().timeScale = 0.5f;
  gm().Play();
  EXPECT_FLOAT_EQ(engine->time().timeScale, 0.5f);
  gm().Pause();
  EXPECT_FLOAT_EQ(engine->time().timeScale, 0.0f);
  gm().Play();
  EXPECT_FLOAT_EQ(engine->time().timeScale, 1.0f);
}

}  // namespace
