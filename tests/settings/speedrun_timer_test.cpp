// The speedrun timer and best times through the shipped game: test_level's recorded winning run,
// the store it leaves behind and the state dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "game/settings/speedrun_timer.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;

const std::string kContent = RIDGERUN_SOURCE_CONTENT;

class SpeedrunTimerRun : public ::testing::Test {
 protected:
  // The winning run of test_level, `frames` long, over the data folder `data`; the dump.
  json Run(const std::string& data, int frames) {
    const std::string dump = dir.File(data + "-" + std::to_string(frames) + ".json");
    EXPECT_EQ(testing_support::RunGame({"--headless", "--lang", "en", "--data-dir", dir.File(data), "--scene",
                                        "test_level", "--input", kContent + "/scripts/test_level_full_run.txt",
                                        "--frames", std::to_string(frames), "--dump-state", dump}),
              0);
    return json::parse(dir.Read(data + "-" + std::to_string(frames) + ".json"), nullptr, false);
  }
  static std::string TextOf(const json& state, const std::string& path) {
    const json* o = testing_support::DumpedObject(state, path);
    const json* t = o != nullptr ? testing_support::DumpedComponent(*o, "Text") : nullptr;
    return t != nullptr ? (*t)["fields"]["text"].get<std::string>() : "<none>";
  }
  static bool Active(const json& state, const std::string& path) {
    const json* o = testing_support::DumpedObject(state, path);
    return o != nullptr && (*o)["activeInHierarchy"].get<bool>();
  }
  json Store(const std::string& data) { return json::parse(dir.Read(data + "/store.json"), nullptr, false); }

  testing_support::TempDir dir;
};

// Off by default: no clock on the HUD, yet the won level's time is kept as its best and shown on
// the result screen. A second, equal run keeps the best and claims no new one.
TEST_F(SpeedrunTimerRun, AWonLevelKeepsItsBestTimeAndShowsIt) {
  const json during = Run("a", 200);
  EXPECT_FALSE(Active(during, "LevelUI/UICanvas/HUD/Timer/Clock"));
  EXPECT_EQ(TextOf(during, "LevelUI/UICanvas/HUD/Timer/Clock/Text"), "");
  const json end = Run("a", 560);
  const json store = Store("a");
  ASSERT_TRUE(store.contains("best_time_test_level")) << store.dump();
  const int best = store["best_time_test_level"];
  // The finish is reached a few seconds in, and the won screen comes a second after that.
  EXPECT_GT(best, 3000);
  EXPECT_LT(best, 560 * 1000 / 60 - 900);
  const std::string line = TextOf(end, "LevelUI/WonCanvas/Time");
  const std::string clock = game::SpeedrunTimer::Clock(best, true);
  EXPECT_EQ(line, "Time " + clock + "  \u00b7  Best " + clock + "  \u00b7  New best!");

  const json again = Run("a", 560);
  EXPECT_EQ(Store("a")["best_time_test_level"], best);
  EXPECT_EQ(TextOf(again, "LevelUI/WonCanvas/Time"), "Time " + clock + "  \u00b7  Best " + clock);
}

// Switched on in the store, the HUD shows the clock, which stops once the finish is reached.
TEST_F(SpeedrunTimerRun, TheHudClockRunsWhileTheTimerIsOn) {
  dir.Write("b/store.json", R"({"speedrun_timer": 1})");
  const json early = Run("b", 120);
  EXPECT_TRUE(Active(early, "LevelUI/UICanvas/HUD/Timer/Clock"));
  EXPECT_EQ(TextOf(early, "LevelUI/UICanvas/HUD/Timer/Clock/Text"), "0:02.0");  // 120 frames, from the first
  const json end = Run("b", 560);
  const int best = Store("b")["best_time_test_level"];
  EXPECT_EQ(TextOf(end, "LevelUI/UICanvas/HUD/Timer/Clock/Text"), game::SpeedrunTimer::Clock(best / 100 * 100, false));
}

TEST(SpeedrunTimerTest, ClocksAndBestTimes) {
  struct Clock {
    int ms;
    const char* hud;
    const char* result;
  } clocks[] = {{0, "0:00.0", "0:00.00"}, {9999, "0:09.9", "0:09.99"}, {61050, "1:01.0", "1:01.05"},
                {3600000, "60:00.0", "60:00.00"}};
  for (const Clock& c : clocks) {
    EXPECT_EQ(game::SpeedrunTimer::Clock(c.ms, false), c.hud) << c.ms;
    EXPECT_EQ(game::SpeedrunTimer::Clock(c.ms, true), c.result) << c.ms;
  }
  eng::Logger log;
  eng::KeyValueStore store("", log);
  EXPECT_TRUE(game::SpeedrunTimer::RecordBest(store, "level_01", 50000));
  EXPECT_FALSE(game::SpeedrunTimer::RecordBest(store, "level_01", 50000));
  EXPECT_FALSE(game::SpeedrunTimer::RecordBest(store, "level_01", 60000));
  EXPECT_TRUE(game::SpeedrunTimer::RecordBest(store, "level_01", 40000));
  EXPECT_TRUE(game::SpeedrunTimer::RecordBest(store, "level_02", 90000));  // each level its own
  EXPECT_EQ(store.Get("best_time_level_01"), 40000);
  // A damaged entry (no run takes no time) is replaced by a real one.
  store.Set("best_time_level_03", -5);
  EXPECT_TRUE(game::SpeedrunTimer::RecordBest(store, "level_03", 70000));
  EXPECT_EQ(store.Get("best_time_level_03"), 70000);
}

}  // namespace
