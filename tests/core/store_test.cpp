#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

TEST(StoreTest, ValuesSurviveAReopenAndAMissingFileIsEmpty) {
  testing_support::TempDir dir;
  eng::Logger log;
  {
    eng::KeyValueStore store(dir.File("store.json"), log);
    EXPECT_TRUE(store.values().empty());
    EXPECT_FALSE(store.Has("max_level"));
    EXPECT_EQ(store.Get("max_level"), 0);
    store.Set("max_level", 3);
    store.Set("level0", 1);
    store.Delete("level0");
    ASSERT_TRUE(store.Flush());
  }
  eng::KeyValueStore again(dir.File("store.json"), log);
  EXPECT_EQ(again.Get("max_level"), 3);
  EXPECT_FALSE(again.Has("level0"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("store.json.tmp"))) << "the temporary file is renamed away";
}

TEST(StoreTest, ADamagedFileIsKeptAsideWithAWarningAndNeverOverwritten) {
  const char* damaged[] = {"{\"max_level\": 3", "[1, 2]", "{\"max_level\": \"three\"}", "\x01\x02garbage",
                           "{\"max_level\": 99999999999}"};
  for (const char* text : damaged) {
    testing_support::TempDir dir;
    dir.Write("store.json", text);
    eng::Logger log;
    testing_support::LogCapture capture(log);
    eng::KeyValueStore store(dir.File("store.json"), log);
    EXPECT_TRUE(store.values().empty()) << text;
    ASSERT_FALSE(store.setAside().empty()) << text;
    EXPECT_EQ(dir.Read(store.setAside().substr(dir.path().size() + 1)), text) << "the damaged bytes are kept";
    EXPECT_TRUE(capture.Contains("is damaged")) << text;
    EXPECT_EQ(capture.lines.size(), 1u) << "one clear message";
    store.Set("max_level", 1);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(dir.Read(store.setAside().substr(dir.path().size() + 1)), text);
  }
}

TEST(StoreTest, AWriteThatCannotHappenIsReportedNotSwallowed) {
  testing_support::TempDir dir;
  eng::Logger log;
  testing_support::LogCapture capture(log);
  eng::KeyValueStore store(dir.File("no/such/folder/store.json"), log);
  store.Set("a", 1);
  EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(store.dirty()) << "the change stays pending";
  EXPECT_TRUE(capture.Contains("cannot create"));
}

}  // namespace
