// Whole runs of the shipped game on test_level from input scripts, checked through the state dump
// and the store the run leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/run_game.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;
using testing_support::DumpedComponent;
using testing_support::DumpedObject;

const std::string kContent = RIDGERUN_SOURCE_CONTENT;
// Smallest x the hero must have passed by the end of a won run; ExpectFullRun compares it with the
// first element of the dumped position.
constexpr float kFinishLeft = 17.92f;

// Each Run starts the game afresh and leaves only a dump and a data directory, so looking at one
// script at two moments means playing it twice with different frame counts. The checks therefore
// depend on a script playing out the same way each time.
class LevelScriptTest : public ::testing::Test {
 protected:
  // Runs the script for `frames` frames; the dump, or null when the run failed.
  json Run(const std::string& script, int frames, const std::vector<std::string>& extra = {}) {
    // The counter keeps tags apart even for equal scripts and frame counts, so no run starts on
    // the store of an earlier one. ExpectFullRun's two runs get "test_level_full_run.txt-200-0"
    // and "test_level_full_run.txt-560-1".
    const std::string tag = script + "-" + std::to_string(frames) + "-" + std::to_string(runs_++);
    std::vector<std::string> args = {"--headless", "--lang", "en", "--data-dir", dir.File(tag), "--scene",
                                     "test_level", "--input", kContent + "/scripts/" + script, "--frames",
                                     std::to_string(frames), "--dump-state", dir.File(tag + ".json")};
    args.insert(args.end(), extra.begin(), extra.end());
    // Lets the caller find this run's store.json after Run returns; the next Run overwrites it, so
    // read the store before starting another.
    lastTag = tag;
    EXPECT_EQ(testing_support::RunGame(args), 0);
    // With exceptions turned off, malformed text gives a discarded value instead of a throw, which
    // is why callers assert is_object() before reading on.
    return json::parse(dir.Read(tag + ".json"), nullptr, false);
  }
  // The result refers into the caller's dump, so the dump has to be a named variable that outlives
  // it.
  static const json& Fields(const json& state, const std::string& path, const std::string& type) {
    const json* o = DumpedObject(state, path);
    EXPECT_NE(o, nullptr) << path;
    // Static, so that the reference returned for a missing object stays valid after the call.
    static const json none = json::object();
    if (o == nullptr) return none;
    const json* c = DumpedComponent(*o, type);
    EXPECT_NE(c, nullptr) << path << " " << type;
    return c != nullptr ? (*c)["fields"] : none;
  }
  // A path absent from the dump counts as inactive, so it satisfies EXPECT_FALSE as well.
  static bool Active(const json& state, const std::string& path) {
    const json* o = DumpedObject(state, path);
    return o != nullptr && (*o)["activeInHierarchy"].get<bool>();
  }
  // Reads the component's own flag, which is separate from whether its object is active; a missing
  // object or component gives false.
  static bool Enabled(const json& state, const std::string& path, const std::string& type) {
    const json* o = DumpedObject(state, path);
    const json* c = o != nullptr ? DumpedComponent(*o, type) : nullptr;
    return c != nullptr && (*c)["enabled"].get<bool>();
  }

  // The finish reached: won screen, progress advanced and saved, both stars and the box taken.
  void ExpectFullRun(const std::vector<std::string>& extra) {
    // Frame 200 falls in the middle of the reload: the clip is empty and Star1 taken, but the
    // level is not yet won.
    const json during = Run(script, 200, extra);
    // A fatal assertion leaves only this helper, so the calling test carries on after it.
    ASSERT_TRUE(during.is_object());
    const json& rifle = Fields(during, "Hero", "PlayerAKWeapon");
    EXPECT_EQ(rifle["ClipAmmo"], 0) << "the whole clip is spent";
    EXPECT_EQ(rifle["isReloading"], true);
    EXPECT_FALSE(Active(during, "Star1"));
    EXPECT_FALSE(Active(during, "LevelUI/WonCanvas"));

    // Not a continuation: the script is played again from the start, this time long enough for the
    // reload, the finish and the won screen.
    const json end = Run(script, 560, extra);
    ASSERT_TRUE(end.is_object());
    const json& after = Fields(end, "Hero", "PlayerAKWeapon");
    EXPECT_EQ(after["isReloading"], false);
    EXPECT_EQ(after["ClipAmmo"], after["MaxAmmo"]) << "reloaded";
    for (const char* star : {"Star1", "Star2"}) {
      EXPECT_FALSE(Active(end, star)) << star;
      EXPECT_EQ(Fields(end, star, "StarCollectibles")["worked"], true) << star;
    }
    EXPECT_EQ(Fields(end, "ScoreSystem", "ScoreSystem")["score"], 20) << "ten points a star";
    const json& box = Fields(end, "Box1", "BoxCollectibles");
    EXPECT_EQ(box["worked"], true);
    // Compared with the box's own dumped field, so the test needs no sprite name.
    EXPECT_EQ(Fields(end, "Box1", "SpriteRenderer")["sprite"], box["_open"]);
    const json* hero = DumpedObject(end, "Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_GT((*hero)["position"][0].get<float>(), kFinishLeft);
    EXPECT_TRUE(Active(end, "LevelUI/WonCanvas"));
    EXPECT_FALSE(Active(end, "LevelUI/FailedCanvas"));
    EXPECT_FALSE(Enabled(end, "LevelUI/UICanvas", "Canvas")) << "the controls are hidden";
    EXPECT_TRUE(Enabled(end, "AdBanner", "Canvas")) << "the banner is up";
    // The data directory is new, so progress starts at 0, as the pit test also expects, and one
    // win makes it 1.
    EXPECT_EQ(Fields(end, "GameManager", "GameManager")["current_level"], 1);
    // The tag is that of the 560-frame run, the last one started; the 200-frame run has a
    // directory of its own.
    const json store = json::parse(dir.Read(lastTag + "/store.json"), nullptr, false);
    ASSERT_TRUE(store.is_object()) << "the win is saved";
    EXPECT_EQ(store["currentLevel"], 1);
    EXPECT_EQ(store["max_level"], 1);
  }

  testing_support::TempDir dir;
  std::string lastTag;
  std::string script = "test_level_full_run.txt";
  int runs_ = 0;
};

TEST_F(LevelScriptTest, TheKeyboardRunTakesEverythingOnTheWayAndWinsTheLevel) { ExpectFullRun({}); }

TEST_F(LevelScriptTest, TheSameRunOnTheTouchButtonsAloneWinsTheLevelTooPausedOnTheWay) {
  // Has to be set before ExpectFullRun, which reads the member rather than taking a script
  // argument.
  script = "test_level_full_run_touch.txt";
  ExpectFullRun({"--touch"});
  // The pause button was tapped in frame 301 and the pop-up's continue in frame 331.
  float x[2] = {0.0f, 0.0f};
  for (int i = 0; i < 2; ++i) {
    // Both frame counts lie between the two taps, 305 soon after the pause and 325 shortly before
    // the continue, so any movement in those 20 frames would show.
    const json paused = Run(script, i == 0 ? 305 : 325, {"--touch"});
    ASSERT_TRUE(paused.is_object());
    EXPECT_TRUE(Enabled(paused, "LevelUI/PopupMenu", "Canvas"));
    x[i] = (*DumpedObject(paused, "Hero"))["position"][0].get<float>();
  }
  EXPECT_EQ(x[0], x[1]) << "the hero stands still while paused";
}

TEST_F(LevelScriptTest, RunningIntoThePitFailsTheLevelAndSavesNothing) {
  const json end = Run("test_level_pit.txt", 200);
  ASSERT_TRUE(end.is_object());
  EXPECT_EQ(Fields(end, "Hero", "PlayerHealthBehaviour")["health"], 0);
  EXPECT_EQ(Fields(end, "Hero", "Character")["dead"], true);
  EXPECT_TRUE(Active(end, "LevelUI/FailedCanvas"));
  EXPECT_FALSE(Active(end, "LevelUI/WonCanvas"));
  EXPECT_TRUE(Enabled(end, "AdBanner", "Canvas"));
  EXPECT_EQ(Fields(end, "GameManager", "GameManager")["current_level"], 0);
  // The test is for the file itself, so even a store written without progress in it would fail.
  EXPECT_FALSE(std::filesystem::exists(dir.File(lastTag + "/store.json"))) << "a failure writes no store";
}

}  // namespace
