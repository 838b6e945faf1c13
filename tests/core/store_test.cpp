/*
 * Tests KeyValueStore, a map from string keys to ints kept in a JSON file. The constructor reads
 * the file, Set and Delete change the values in memory, and Flush or FlushIfDue writes them out.
 * The tests put a file, a link, a folder or a pipe at the path, open a store on it, and check the
 * values, the log lines and what is on disk; a second store on the same path plays the next run.
 * Damaged content is set aside and replaced, while a path that cannot be read is left alone and
 * saving is off for that run.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>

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
  // The first store is already destroyed, so these values can only come from the file.
  eng::KeyValueStore again(dir.File("store.json"), log);
  EXPECT_EQ(again.Get("max_level"), 3);
  EXPECT_FALSE(again.Has("level0"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("store.json.tmp"))) << "the temporary file is renamed away";
}

// Room reserved for keys is not in the store or its file until the key is set; setting one
// stores it like any other, and reserving a key that is there changes nothing.
TEST(StoreTest, AReservedKeyIsStoredOnlyOnceSet) {
  testing_support::TempDir dir;
  eng::Logger log;
  eng::KeyValueStore store(dir.File("store.json"), log);
  store.Set("max_level", 2);
  // The list mixes absent keys, one that is already stored and one named twice; none of them may
  // change what the store holds.
  for (const char* key : {"currentLevel", "best_time_level_01_with_a_long_name", "max_level", "currentLevel"}) {
    store.Reserve(key);
  }
  EXPECT_FALSE(store.Has("currentLevel"));
  EXPECT_EQ(store.Get("max_level"), 2);
  ASSERT_TRUE(store.Flush());
  // The exact bytes show that reserved names do not leak into the file, not even as zeros.
  EXPECT_EQ(dir.Read("store.json"), "{\n  \"max_level\": 2\n}\n");
  store.Set("best_time_level_01_with_a_long_name", 61230);
  store.Set("currentLevel", 0);
  store.Set("currentLevel", 1);
  EXPECT_TRUE(store.dirty());
  ASSERT_TRUE(store.Flush());
  eng::KeyValueStore again(dir.File("store.json"), log);
  const std::map<std::string, int> expected{
      {"best_time_level_01_with_a_long_name", 61230}, {"currentLevel", 1}, {"max_level", 2}};
  EXPECT_EQ(again.values(), expected);
}

TEST(StoreTest, ADamagedFileIsKeptAsideWithAWarningAndNeverOverwritten) {
  // Among these are an object cut short, text that is no JSON, and valid JSON of the wrong kind:
  // an array and a bare string. Only an object can hold keys.
  const char* damaged[] = {"{\"max_level\": 3", "[1, 2]", "\x01\x02garbage", "\"max_level\"", ""};
  for (const char* text : damaged) {
    testing_support::TempDir dir;
    dir.Write("store.json", text);
    eng::Logger log;
    testing_support::LogCapture capture(log);
    eng::KeyValueStore store(dir.File("store.json"), log);
    EXPECT_TRUE(store.values().empty()) << text;
    ASSERT_FALSE(store.setAside().empty()) << text;
    // setAside gives a full path while Read takes a name inside the folder, so the folder and its
    // slash are cut off.
    EXPECT_EQ(dir.Read(store.setAside().substr(dir.path().size() + 1)), text) << "the damaged bytes are kept";
    EXPECT_TRUE(capture.Contains("is damaged")) << text;
    EXPECT_EQ(capture.lines.size(), 1u) << "one clear message";
    store.Set("max_level", 1);
    // Writing a new store must not touch the file that was set aside, which is why its bytes are
    // compared again below.
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(dir.Read(store.setAside().substr(dir.path().size() + 1)), text);
  }
}

// A hand-edited key the store cannot hold costs that key only: the file as it was is kept aside,
// the other keys are read, and the next write puts them in a new file.
TEST(StoreTest, AKeyThatIsNoIntegerIsDroppedAndTheOthersKept) {
  // First come values of the wrong type, then whole numbers that do not fit an int: -2147483649 is
  // one below the smallest 32-bit value, and 18446744073709551615 is 2^64 - 1, which would turn
  // into -1 if it were simply cut down.
  const char* bad[] = {"\"three\"", "5.5", "true", "null", "[1]", "{}", "99999999999", "9223372036854775808",
                       "18446744073709551615", "-2147483649"};
  for (const char* value : bad) {
    SCOPED_TRACE(value);
    // The bad value stands between good keys, so reading has to go on past it. The -1 shows that a
    // negative number is no fault in itself.
    const std::string text = std::string("{\"difficultLevel\": 2, \"max_level\": ") + value +
                             ", \"best_time_level_01\": 73350, \"level7\": -1}";
    testing_support::TempDir dir;
    dir.Write("store.json", text);
    eng::Logger log;
    testing_support::LogCapture capture(log);
    eng::KeyValueStore store(dir.File("store.json"), log);
    const std::map<std::string, int> kept{{"best_time_level_01", 73350}, {"difficultLevel", 2}, {"level7", -1}};
    EXPECT_EQ(store.values(), kept);
    ASSERT_FALSE(store.setAside().empty());
    EXPECT_EQ(dir.Read(store.setAside().substr(dir.path().size() + 1)), text);
    ASSERT_EQ(capture.lines.size(), 1u) << "one clear message";
    EXPECT_NE(capture.lines[0].find(dir.File("store.json")), std::string::npos) << capture.lines[0];
    EXPECT_NE(capture.lines[0].find("'max_level'"), std::string::npos) << capture.lines[0];
    EXPECT_NE(capture.lines[0].find(store.setAside()), std::string::npos) << capture.lines[0];
    EXPECT_TRUE(store.saving());
    ASSERT_TRUE(store.Flush()) << "the kept keys are written without a change";
    // Reopening gives the same keys, now from a file without the bad one.
    EXPECT_EQ(eng::KeyValueStore(dir.File("store.json"), log).values(), kept);
  }
  // Every bad key is named, in one line.
  testing_support::TempDir dir;
  dir.Write("store.json", R"({"a": 1.5, "b": 2, "c": "x"})");
  eng::Logger log;
  testing_support::LogCapture capture(log);
  eng::KeyValueStore store(dir.File("store.json"), log);
  EXPECT_EQ(store.values(), (std::map<std::string, int>{{"b", 2}}));
  ASSERT_EQ(capture.lines.size(), 1u);
  EXPECT_TRUE(capture.Contains("key 'a' is not an integer, key 'c' is not an integer")) << capture.lines[0];
}

TEST(StoreTest, AWriteThatCannotHappenIsReportedOnceAndRetriedAfterTheNextChange) {
  testing_support::TempDir dir;
  eng::Logger log;
  testing_support::LogCapture capture(log);
  // The folder "later" does not exist yet, so no file can be created in it.
  eng::KeyValueStore store(dir.File("later/store.json"), log);
  store.Set("a", 1);
  EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(store.dirty()) << "the change stays pending";
  EXPECT_TRUE(capture.Contains("cannot create"));
  for (int frame = 0; frame < 100; ++frame) store.FlushIfDue();
  // A change allows one more try. It fails as well, yet adds no second line to the log.
  store.Set("a", 2);
  store.FlushIfDue();
  EXPECT_EQ(capture.lines.size(), 1u) << "one report, not one a frame";
  // The cause is gone now, but the last try used up the pending change, so the store waits for the
  // next Set before it tries again.
  std::filesystem::create_directories(dir.File("later"));
  store.FlushIfDue();
  EXPECT_FALSE(std::filesystem::exists(dir.File("later/store.json"))) << "no retry until something changes";
  store.Set("a", 3);
  store.FlushIfDue();
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(eng::KeyValueStore(dir.File("later/store.json"), log).Get("a"), 3);
}

// Something that exists in the store's place but cannot be read as a file. Each case makes it
// and returns a check that it is still as it was.
struct Unreadable {
  const char* name;
  std::function<void(const std::string& path)> make;
  std::function<bool(const std::string& path)> untouched;
  // Words that the one log line must contain.
  const char* reason;
};

// Opens fail with "too many open files" while it lives.
class NoFreeDescriptors {
 public:
  NoFreeDescriptors() {
    getrlimit(RLIMIT_NOFILE, &saved_);
    // dup returns the lowest free number. With that as the limit, every number below it is taken
    // and none can be given out: if 0 to 4 are open, dup gives 5, and a limit of 5 allows only 0
    // to 4. Files already open keep working.
    int lowest = ::dup(0);
    ::close(lowest);
    rlimit low = saved_;
    // Only the soft limit is lowered. The hard limit stays as it was, so the destructor may raise
    // the soft one again without special rights.
    low.rlim_cur = static_cast<rlim_t>(lowest);
    setrlimit(RLIMIT_NOFILE, &low);
  }
  ~NoFreeDescriptors() { setrlimit(RLIMIT_NOFILE, &saved_); }

 private:
  rlimit saved_{};
};

TEST(StoreTest, AStoreThatExistsButCannotBeReadIsLeftAloneAndThisRunSavesNothing) {
  const std::string kept = "{\"max_level\": 4}";
  const Unreadable cases[] = {
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); },
       [](const std::string& p) { return std::filesystem::is_directory(p); }, "is a folder"},
      {"a pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); },
       [](const std::string& p) { return std::filesystem::is_fifo(p); }, "not a regular file"},
      {"no file descriptors left",
       [&](const std::string& p) { std::ofstream(p) << kept; },
       [&](const std::string& p) {
         std::ifstream in(p);
         return std::string(std::istreambuf_iterator<char>(in), {}) == kept;
       },
       "Too many open files"},
  };
  for (const Unreadable& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    const std::string path = dir.File("store.json");
    c.make(path);
    eng::Logger log;
    testing_support::LogCapture capture(log);
    // Held by pointer so that the store can be built under the limit inside the block and used
    // after the limit is lifted.
    std::unique_ptr<eng::KeyValueStore> store;
    {
      // Filled for one case only. It ends with the block, because the checks below need to open
      // files themselves.
      std::optional<NoFreeDescriptors> starved;
      if (std::string(c.name) == "no file descriptors left") starved.emplace();
      store = std::make_unique<eng::KeyValueStore>(path, log);
    }
    EXPECT_FALSE(store->saving());
    EXPECT_TRUE(store->values().empty());
    EXPECT_TRUE(store->setAside().empty()) << "nothing is moved aside";
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_NE(capture.lines[0].find(path), std::string::npos) << capture.lines[0];
    EXPECT_NE(capture.lines[0].find(c.reason), std::string::npos) << capture.lines[0];
    store->Set("max_level", 1);
    EXPECT_FALSE(store->Flush()) << "nothing was saved";
    for (int frame = 0; frame < 10; ++frame) store->FlushIfDue();
    EXPECT_EQ(store->Get("max_level"), 1) << "the run goes on in memory";
    EXPECT_EQ(capture.lines.size(), 1u) << "warned once";
    // The store is closed before the disk is checked, so that a write on closing would be caught
    // too.
    store.reset();
    EXPECT_TRUE(c.untouched(path));
    // The one entry is what make put there: no temporary file, no copy set aside.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no file beside it";
  }
}

// Both files are set aside so quickly that a name made from the time alone could be the same
// twice, and the second would then replace the first.
TEST(StoreTest, TwoDamagedStoresInOneSecondAreBothKept) {
  testing_support::TempDir dir;
  eng::Logger log;
  testing_support::LogCapture capture(log);
  dir.Write("store.json", "{first");
  // The store is a temporary that ends with this statement, so its path is kept in a string of its
  // own.
  std::string first = eng::KeyValueStore(dir.File("store.json"), log).setAside();
  dir.Write("store.json", "{second");
  std::string second = eng::KeyValueStore(dir.File("store.json"), log).setAside();
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(dir.Read(first.substr(dir.path().size() + 1)), "{first");
  EXPECT_EQ(dir.Read(second.substr(dir.path().size() + 1)), "{second");
  for (const auto& line : capture.lines) EXPECT_NE(line.find(dir.File("store.json") + " is damaged"), std::string::npos) << line;
}

TEST(StoreTest, ALinkedStoreIsWrittenThroughToItsTarget) {
  testing_support::TempDir dir;
  dir.Write("sync/progress.json", "{\"max_level\": 2}");
  // A relative target is resolved from the link's own folder, so this one points into sync beside
  // it.
  std::filesystem::create_symlink("sync/progress.json", dir.File("store.json"));
  eng::Logger log;
  eng::KeyValueStore store(dir.File("store.json"), log);
  EXPECT_EQ(store.Get("max_level"), 2);
  store.Set("max_level", 5);
  ASSERT_TRUE(store.Flush());
  // Renaming a new file onto the link itself would put a plain file in its place and leave the
  // target at 2, so the write has to follow the link first.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("store.json"))) << "the link stays a link";
  // Opened by the target's own path, to show that the 5 arrived there.
  EXPECT_EQ(eng::KeyValueStore(dir.File("sync/progress.json"), log).Get("max_level"), 5);
  EXPECT_FALSE(std::filesystem::exists(dir.File("store.json.tmp")));
}

}  // namespace
