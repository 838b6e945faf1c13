// A store file the player made read-only is read and kept as it is: the run saves nothing, says so
// once, and the atomic rename never replaces it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "support/log_capture.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
// Compared as text, not as parsed JSON, so a rewrite with the same values but other spacing would
// count as a change too.
const std::string kKeptProgress = "{\"best_time_level_01\": 73350, \"max_level\": 1}";

// Follows a link to its target, so for a linked store this gives the mode of the real file.
fs::perms PermissionsOf(const std::string& path) { return fs::status(path).permissions() & fs::perms::mask; }

TEST(ReadOnlyStore, IsReadAndKeptAsItIsAndTheRunSavesNothing) {
  const struct {
    const char* name;
    fs::perms mode;
    bool linked;  // the store is a link to the file
    bool kept;
  } cases[] = {
      {"read-only", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, false, true},
      {"read-only behind a link", fs::perms::owner_read, true, true},
      {"writable by its owner only", fs::perms::owner_read | fs::perms::owner_write, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    dir.Write("progress.json", kKeptProgress);
    // Set before the file gets its final place: a rename keeps the mode and needs write access to
    // the folder only, not to the file.
    fs::permissions(dir.File("progress.json"), c.mode);
    const std::string path = dir.File("store.json");
    if (c.linked) {
      fs::create_symlink(dir.File("progress.json"), path);
    } else {
      fs::rename(dir.File("progress.json"), path);
    }
    const std::string file = c.linked ? dir.File("progress.json") : path;
    eng::Logger log;
    testing_support::LogCapture capture(log);
    {
      // The store lives in its own block so that anything it writes while being destroyed has
      // happened before the file is read below.
      eng::KeyValueStore store(path, log);
      EXPECT_EQ(store.Get("max_level"), 1) << "its progress is read";
      EXPECT_EQ(store.saving(), !c.kept);
      store.Set("max_level", 2);
      EXPECT_EQ(store.Flush(), !c.kept);
      store.Set("max_level", 3);
      // After a refused flush, ten more chances to save must neither touch the file nor add to the
      // log, which has to hold exactly one line.
      for (int frame = 0; frame < 10; ++frame) store.FlushIfDue();
      EXPECT_EQ(store.Get("max_level"), 3) << "the run goes on in memory";
    }
    if (c.kept) {
      EXPECT_EQ(dir.Read(c.linked ? "progress.json" : "store.json"), kKeptProgress);
      EXPECT_EQ(PermissionsOf(file), c.mode);
      ASSERT_EQ(capture.lines.size(), 1u);
      EXPECT_NE(capture.lines[0].find(path + " is read-only"), std::string::npos) << capture.lines[0];
    } else {
      // The flush with max_level 2 went through here, so the text can no longer be the one the
      // case started with.
      EXPECT_NE(dir.Read("store.json"), kKeptProgress);
      EXPECT_TRUE(capture.lines.empty());
    }
    // A rename onto the path would put a plain file where the link was, even with the target's
    // text intact.
    EXPECT_EQ(fs::is_symlink(path), c.linked);
  }
}

// The shipped game won through test_level on a read-only store: the best time it would save is not
// written over the player's file.
TEST(ReadOnlyStore, AWonLevelLeavesTheFileAlone) {
  testing_support::TempDir dir;
  dir.Write("data/store.json", kKeptProgress);
  const std::string store = dir.File("data/store.json");
  fs::permissions(store, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::vector<std::string> run = {
      "--headless", "--data-dir", dir.File("data"), "--scene", "test_level", "--input",
      std::string(RIDGERUN_SOURCE_CONTENT) + "/scripts/test_level_full_run.txt", "--frames", "700"};
  ASSERT_EQ(testing_support::RunGame(run, dir.File("out.txt")), 0);
  EXPECT_EQ(dir.Read("data/store.json"), kKeptProgress);
  EXPECT_EQ(PermissionsOf(store), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string out = dir.Read("out.txt");
  const auto first = out.find("is read-only");
  ASSERT_NE(first, std::string::npos) << out;
  // Searching from one character past the first match finds only a second message, which must not
  // exist.
  EXPECT_EQ(out.find("is read-only", first + 1), std::string::npos) << "said once: " << out;
  // The counterpart that gives the first half its meaning: the same run on a writable file does
  // change it, so the unchanged text above came from the read-only mode and not from a run with
  // nothing to save.
  fs::permissions(store, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(testing_support::RunGame(run), 0);
  EXPECT_NE(dir.Read("data/store.json"), kKeptProgress) << "made writable again, it saves";
}

}  // namespace
