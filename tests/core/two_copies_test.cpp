/*
 * Opens several KeyValueStore objects on one path to check that a single one of them may write the
 * file. The first opened holds the file until it is destroyed. One opened meanwhile can read it,
 * but its saving() is false and its Flush() fails. Inner blocks end a store's life at a chosen
 * point, so the order of construction and destruction is what the tests are about. The last test
 * puts a whole run of the game in the place of the second store.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "support/log_capture.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

namespace {

// Compared byte for byte after the refused writes, so even a rewrite with the same values in
// another layout would show.
const std::string kProgress = "{\"best_time_level_01\": 73350, \"max_level\": 1}";

TEST(TwoCopiesTest, OnlyTheFirstStoreInAFolderSavesAndTheSecondSaysSo) {
  testing_support::TempDir dir;
  const std::string path = dir.File("store.json");
  dir.Write("store.json", kProgress);
  eng::Logger log;
  testing_support::LogCapture capture(log);
  eng::KeyValueStore first(path, log);
  EXPECT_TRUE(capture.lines.empty());
  {
    eng::KeyValueStore second(path, log);
    EXPECT_FALSE(second.saving());
    EXPECT_EQ(second.Get("best_time_level_01"), 73350) << "the second still reads the progress";
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_NE(capture.lines[0].find(path), std::string::npos) << capture.lines[0];
    EXPECT_NE(capture.lines[0].find("another copy"), std::string::npos) << capture.lines[0];
    // Both kinds of change are tried, a removed key and a changed one, and neither may reach the
    // file.
    second.Delete("best_time_level_01");
    second.Set("max_level", 2);
    EXPECT_FALSE(second.Flush());
    EXPECT_EQ(dir.Read("store.json"), kProgress) << "the second wrote over the first's file";
  }
  first.Set("max_level", 3);
  ASSERT_TRUE(first.Flush());
  // This store is opened while the first still lives, so it only reads. The value it finds shows
  // that the second store's Delete did not get into what the first one saved.
  EXPECT_EQ(eng::KeyValueStore(path, log).Get("best_time_level_01"), 73350);
}

TEST(TwoCopiesTest, AStoreLetGoOfSavesInTheNextCopyAndADamagedOneIsMovedOnlyByItsHolder) {
  testing_support::TempDir dir;
  const std::string path = dir.File("store.json");
  eng::Logger log;
  {
    eng::KeyValueStore first(path, log);
    first.Set("max_level", 1);
    ASSERT_TRUE(first.Flush());
  }
  eng::KeyValueStore next(path, log);
  EXPECT_TRUE(next.saving());
  next.Set("max_level", 2);
  EXPECT_TRUE(next.Flush());

  // The closing brace is missing, so the text does not parse and the store that holds the path
  // sets the file aside as it opens.
  dir.Write("damaged/store.json", "{\"max_level\": 3");
  eng::KeyValueStore holder(dir.File("damaged/store.json"), log);
  ASSERT_FALSE(holder.setAside().empty());
  // Puts a new damaged file at the same path while the holder is alive. The 4 tells it from the
  // earlier text with 3.
  dir.Write("damaged/store.json", "{\"max_level\": 4");
  eng::KeyValueStore other(dir.File("damaged/store.json"), log);
  EXPECT_TRUE(other.setAside().empty()) << "the copy that does not hold the store moved it";
  EXPECT_EQ(dir.Read("damaged/store.json"), "{\"max_level\": 4");
}

// The shipped game started while another copy has the same data folder: its won level leaves the
// other's progress as it was; once the other is gone, the same run saves.
TEST(TwoCopiesTest, AGameStartedBesideAnotherLeavesItsStoreAlone) {
  testing_support::TempDir dir;
  dir.Write("data/store.json", kProgress);
  // Both runs use the same arguments, so the only difference between them is whether otherCopy is
  // alive.
  const std::vector<std::string> run = {"--headless",   "--data-dir", dir.File("data"), "--scene", "test_level",
                                        "--input",      std::string(RIDGERUN_SOURCE_CONTENT) + "/scripts/test_level_full_run.txt",
                                        "--frames",     "700"};
  eng::Logger log;
  {
    eng::KeyValueStore otherCopy(dir.File("data/store.json"), log);
    ASSERT_EQ(testing_support::RunGame(run), 0);
    EXPECT_EQ(dir.Read("data/store.json"), kProgress);
  }
  ASSERT_EQ(testing_support::RunGame(run), 0);
  const auto saved = nlohmann::json::parse(dir.Read("data/store.json"));
  EXPECT_GT(saved.value("best_time_test_level", 0), 0) << saved.dump();
  EXPECT_EQ(saved.value("best_time_level_01", 0), 73350) << saved.dump();
}

}  // namespace
