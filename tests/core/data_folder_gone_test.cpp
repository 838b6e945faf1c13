// The data folder deleted while the game runs: the progress written after it lands in a folder
// made again, which the running copy holds as it held the first.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "game/core/game_manager.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

namespace fs = std::filesystem;

// A data folder made for a store, in a folder of its own.
struct DataFolder {
  DataFolder() { fs::create_directories(folder); }
  // The order of these members matters: each one's initialiser uses the one before it, and the
  // constructor body creates the folder after all three are set.
  testing_support::TempDir dir;
  std::string folder = dir.File("data");
  std::string path = folder + "/store.json";
};

// Each case writes once, changes the folder behind the store's back, writes again, and then looks
// at the result through a second store on the same path.
TEST(DataFolderGoneTest, TheNextWriteMakesTheFolderAgainAndLocksIt) {
  const struct {
    const char* name;
    // Done to the store's folder between two writes.
    std::function<void(const std::string& folder)> meanwhile;
  } cases[] = {
      {"deleted", [](const std::string& folder) { fs::remove_all(folder); }},
      {"deleted and made again empty",
       [](const std::string& folder) {
         // By the next write the path exists again, so a test for a missing folder alone would not
         // notice that this is a different one.
         fs::remove_all(folder);
         fs::create_directory(folder);
       }},
      {"moved away and made again",
       [](const std::string& folder) {
         // Here the first folder lives on under another name with its store file, unlike in the
         // two cases that delete it.
         fs::rename(folder, folder + "-old");
         fs::create_directory(folder);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DataFolder data;
    const std::string& folder = data.folder;
    const std::string& path = data.path;
    eng::Logger log;
    testing_support::LogCapture capture(log);
    eng::KeyValueStore store(path, log);
    store.Set("max_level", 2);
    ASSERT_TRUE(store.Flush());
    c.meanwhile(folder);
    // Only this key changes after the folder went. That max_level is found again below shows that
    // the store wrote all its values.
    store.Set("best_time_level_01", 73350);
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.dirty());
    EXPECT_TRUE(capture.Contains("was deleted while the game ran"));
    {
      // Opened while the first store is alive: it can read the values, but must find the folder
      // held and so not be saving itself. The block closes it before the first store writes again.
      eng::KeyValueStore second(path, log);
      EXPECT_EQ(second.Get("max_level"), 2) << "the whole store is written, not the last change";
      EXPECT_EQ(second.Get("best_time_level_01"), 73350);
      EXPECT_FALSE(second.saving()) << "the new folder is not held";
    }
    // One more round, to show that the store goes on writing to the new folder after the recovery.
    store.Set("max_level", 3);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(eng::KeyValueStore(path, log).Get("max_level"), 3);
  }
}

// Two ways the recovery can fail: another store holds the new folder, or no folder can be made. In
// both, Flush must return false and not claim a write.
TEST(DataFolderGoneTest, ACopyThatTookTheNewFolderFirstKeepsItAndOneThatCannotBeMadeIsNotCalledWritten) {
  DataFolder data;
  testing_support::TempDir& dir = data.dir;
  const std::string& folder = data.folder;
  const std::string& path = data.path;
  eng::Logger log;
  testing_support::LogCapture capture(log);
  {
    eng::KeyValueStore store(path, log);
    store.Set("max_level", 2);
    ASSERT_TRUE(store.Flush());
    fs::remove_all(folder);
    fs::create_directory(folder);
    // Opened after the folder was replaced and before the first store writes again, so this one
    // gets hold of it.
    eng::KeyValueStore other(path, log);
    ASSERT_TRUE(other.saving());
    other.Set("max_level", 7);
    ASSERT_TRUE(other.Flush());
    store.Set("max_level", 3);
    // The first store finds the folder taken and gives way; its 3 must not replace the 7 on disk.
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(capture.Contains("another copy"));
    EXPECT_EQ(eng::KeyValueStore(path, log).Get("max_level"), 7) << "the other copy's save was written over";
  }

  // A file where the folder was: nothing can be made or written until it goes.
  capture.lines.clear();
  // Both stores of the block above are gone by now, so this one can hold the folder and its first
  // flush succeeds.
  eng::KeyValueStore store(path, log);
  store.Set("max_level", 4);
  ASSERT_TRUE(store.Flush());
  fs::remove_all(folder);
  // "data" is the folder's own path, so a plain file now stands where the folder has to be made.
  dir.Write("data", "in the way");
  store.Set("max_level", 5);
  EXPECT_FALSE(store.Flush());
  // The change stays marked as unwritten, so a later flush can still save it.
  EXPECT_TRUE(store.dirty());
  ASSERT_FALSE(capture.lines.empty());
  EXPECT_NE(capture.lines.back().find("kept in memory"), std::string::npos) << capture.lines.back();
  // The message of a recovery may come only after a write that worked; it is looked for again
  // below, once the file is out of the way.
  EXPECT_FALSE(capture.Contains("written again"));
  fs::remove(folder);
  store.Set("max_level", 6);
  EXPECT_TRUE(store.Flush());
  EXPECT_TRUE(capture.Contains("written again"));
  EXPECT_EQ(eng::KeyValueStore(path, log).Get("max_level"), 6);
}

// The shipped test_level won after its data folder went: the win is saved in a new one.
TEST(DataFolderGoneTest, ALevelWonAfterTheFolderWentIsSaved) {
  testing_support::TempDir dir;
  const std::string folder = dir.File("data");
  // This value is not touched by the win. Finding it in the new folder shows that older progress
  // is saved along with the new level.
  dir.Write("data/store.json", "{\"difficultLevel\": 2}");
  auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT, folder);
  ASSERT_TRUE(engine->LoadSceneNow("Start"));
  ASSERT_TRUE(engine->LoadSceneNow("test_level"));
  testing_support::RunFrames(*engine, 5);
  fs::remove_all(folder);
  eng::GameObject* hero = engine->FindObject("Hero");
  eng::GameObject* finish = engine->FindObject("FinishZone");
  ASSERT_TRUE(hero && finish);
  // Read before the win, so the checks below compare with the level plus one and do not depend on
  // the starting number.
  const int level = game::GameManager::Instance->current_level;
  // The hero is put on the finish instead of being played there; the frames that follow give the
  // game time to count the win and save it.
  hero->SetPosition(finish->position());
  testing_support::RunFrames(*engine, 90);
  ASSERT_EQ(game::GameManager::Instance->current_level, level + 1) << "the level was not won";
  eng::Logger log;
  // The engine is still running here, which is why this store must not get hold of the folder.
  eng::KeyValueStore reopened(folder + "/store.json", log);
  // The fallback of -1 tells a missing key from a saved 0.
  EXPECT_EQ(reopened.Get("currentLevel", -1), level + 1);
  EXPECT_EQ(reopened.Get("difficultLevel", -1), 2);
  EXPECT_FALSE(reopened.saving()) << "the running game does not hold the new folder";
}

}  // namespace
