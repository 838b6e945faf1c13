#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/run_game.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;

using testing_support::RunGame;

const json* Find(const json& objects, const std::string& name) {
  for (const json& o : objects) {
    if (o.value("name", "") == name) return &o;
    if (o.contains("children"))
      if (const json* found = Find(o["children"], name)) return found;
  }
  return nullptr;
}

const json* Fields(const json& object, const std::string& type) {
  for (const json& c : object["components"])
    if (c.value("type", "") == type) return &c["fields"];
  return nullptr;
}

bool HeroDead(const json& state) {
  const json* hero = Find(state["objects"], "Hero");
  const json* character = hero != nullptr ? Fields(*hero, "Character") : nullptr;
  return character != nullptr && (*character)["dead"].get<bool>();
}

std::string Where(const json& state) {
  const json* hero = Find(state["objects"], "Hero");
  if (hero == nullptr) return "no hero";
  const auto p = (*hero)["position"];
  char text[96];
  std::snprintf(text, sizeof text, "the hero at (%.2f, %.2f)", p[0].get<double>(), p[1].get<double>());
  return text;
}

// Where a run that no longer wins broke: the frame the hero died (found by replaying the run
// shorter and shorter) or, when he lives, where he stands at the end.
std::string WhereItBroke(const std::function<json(int frames)>& run, const json& end, int frames) {
  if (!HeroDead(end)) {
    return "the run ends at frame " + std::to_string(frames) + " short of the finish, " + Where(end);
  }
  int alive = 0, dead = frames;
  while (dead - alive > 1) {
    const int mid = (alive + dead) / 2;
    (HeroDead(run(mid)) ? dead : alive) = mid;
  }
  return "the hero dies at frame " + std::to_string(dead) + ", " + Where(run(dead));
}

// The frame of a script's last event.
int LastFrame(const std::string& script) {
  std::ifstream in(script);
  std::string line;
  int last = 0;
  while (std::getline(in, line)) {
    const std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] == '#') continue;
    last = std::max(last, std::atoi(line.c_str() + at));
  }
  return last;
}

// Every hand-made level (levels/level_NN.tmj) is won on normal difficulty by the recorded run kept
// beside it (scripts/win_level_NN.txt); a level changed on purpose gets its run recorded again. A
// run that no longer wins says where it broke.
TEST(LevelWin, EachRecordedRunWinsItsLevel) {
  struct Run {
    std::string level;
    std::string script;
    std::string frames;  // a little past the won screen's one-second delay
    bool takesAll;       // every star taken and every enemy killed: the count reaches 100 % and gold
  };
  // Runs known to take everything; the others need only win.
  const std::vector<std::string> takeAll{"level_04", "level_09", "level_10"};
  std::vector<Run> runs;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(RIDGERUN_SOURCE_CONTENT) + "/levels")) {
    const std::string level = entry.path().stem().string();
    if (entry.path().extension() != ".tmj" || level.rfind("level_", 0) != 0) continue;
    const std::string script = "scripts/win_" + level + ".txt";
    const std::string path = std::string(RIDGERUN_SOURCE_CONTENT) + "/" + script;
    if (!std::filesystem::exists(path)) {
      ADD_FAILURE() << level << " has no winning run (" << script << ")";
      continue;
    }
    const bool all = std::find(takeAll.begin(), takeAll.end(), level) != takeAll.end();
    runs.push_back({level, script, std::to_string(LastFrame(path) + 300), all});
  }
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.level < b.level; });
  ASSERT_GE(runs.size(), 4u);
  const std::string content = RIDGERUN_SOURCE_CONTENT;
  testing_support::TempDir dir;
  for (const Run& run : runs) {
    SCOPED_TRACE(run.level);
    int plays = 0;
    auto play = [&](int frames) {
      const std::string name = run.level + "-" + std::to_string(plays++);
      EXPECT_EQ(RunGame({"--headless", "--content", content, "--data-dir", dir.File(name), "--scene", run.level,
                         "--input", content + "/" + run.script, "--frames", std::to_string(frames), "--dump-state",
                         dir.File(name + ".json")}),
                0);
      return json::parse(dir.Read(name + ".json"));
    };
    const json state = play(std::stoi(run.frames));
    EXPECT_EQ(state["scene"], run.level);
    const json* won = Find(state["objects"], "WonCanvas");
    const json* failed = Find(state["objects"], "FailedCanvas");
    ASSERT_NE(won, nullptr);
    ASSERT_NE(failed, nullptr);
    if (!(*won)["active"].get<bool>()) {
      ADD_FAILURE() << run.script << " no longer wins " << run.level << ": "
                    << WhereItBroke(play, state, std::stoi(run.frames));
      continue;
    }
    EXPECT_FALSE((*failed)["active"].get<bool>());
    const json* hero = Find(state["objects"], "Hero");
    ASSERT_NE(hero, nullptr);
    const json* manager = Find(state["objects"], "GameManager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ((*Fields(*manager, "GameManager"))["_DiffController"]["currDiffLevel"], "normal");
    const json* score = Find(state["objects"], "ScoreSystem");
    ASSERT_NE(score, nullptr);
    EXPECT_GT((*Fields(*score, "ScoreSystem"))["score_in_scene"].get<int>(), 0);
    if (run.takesAll) {
      const json* result = Fields(*won, "WinCanvasController");
      ASSERT_NE(result, nullptr);
      EXPECT_EQ((*result)["total"], (*result)["total_in_scene"]);
      EXPECT_TRUE((*result)["gold"].get<bool>());
      // and the screen says so: the count stands at 100.
      const json* count = Find(state["objects"], "Count");
      ASSERT_NE(count, nullptr);
      const json* text = Fields(*count, "Text");
      ASSERT_NE(text, nullptr);
      EXPECT_EQ((*text)["text"].get<std::string>().rfind("100 ", 0), 0u) << (*text)["text"];
    }
    // A won run never touched a beam, so it still wins once a beam kills.
    for (const json& o : state["objects"]) {
      if (const json* trap = Fields(o, "Trap")) {
        EXPECT_FALSE((*trap)["worked"].get<bool>()) << o["name"];
      }
    }
  }
}

// The game manager's list of levels in scenes/Start.json.
json LevelList() {
  std::ifstream startFile(std::string(RIDGERUN_SOURCE_CONTENT) + "/scenes/Start.json");
  const json start = json::parse(startFile);
  const json* manager = Find(start["objects"], "GameManager");
  if (manager == nullptr) return json::array();
  for (const json& c : (*manager)["components"])
    if (c.value("type", "") == "GameManager") return c["_scenes"];
  return json::array();
}

// A level_NN map left out of the list is one the game never comes to.
TEST(LevelWin, EveryLevelMapIsInTheGameManagersList) {
  const json scenes = LevelList();
  ASSERT_FALSE(scenes.empty());
  for (const auto& entry : std::filesystem::directory_iterator(std::string(RIDGERUN_SOURCE_CONTENT) + "/levels")) {
    const std::string level = entry.path().stem().string();
    if (entry.path().extension() != ".tmj" || level.rfind("level_", 0) != 0) continue;
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), level), scenes.end())
        << "levels/" << level << ".tmj is not in scenes/Start.json's GameManager _scenes, so no game comes to it";
  }
}

// The last level of the game manager's list, won with progress standing at it, leads through its
// result screen's Next to the game's end, "Finish".
TEST(LevelWin, TheLastLevelsNextLeadsToTheGamesEnd) {
  const std::string content = RIDGERUN_SOURCE_CONTENT;
  const json scenes = LevelList();
  ASSERT_FALSE(scenes.empty());
  const std::string last = scenes.back().get<std::string>();
  const std::string script = content + "/scripts/win_" + last + ".txt";
  const int won = LastFrame(script) + 320;
  testing_support::TempDir dir;
  // the winning run, then Next on the result screen
  std::ifstream run(script);
  dir.Write("next.txt", std::string(std::istreambuf_iterator<char>(run), {}) + "\n" + std::to_string(won) +
                            " pointer 0 down 644 440\n" + std::to_string(won + 2) + " pointer 0 up 644 440\n");
  const int index = static_cast<int>(scenes.size()) - 1;
  dir.Write("data/store.json", "{\"currentLevel\": " + std::to_string(index) + ", \"max_level\": " +
                                   std::to_string(index) + "}\n");
  ASSERT_EQ(RunGame({"--headless", "--content", content, "--data-dir", dir.File("data"), "--scene", last, "--input",
                     dir.File("next.txt"), "--frames", std::to_string(won + 600), "--dump-state", dir.File("end.json")}),
            0);
  const json state = json::parse(dir.Read("end.json"));
  EXPECT_EQ(state["scene"], "Finish") << last;
}

// A level started by name (--scene) is the level in play: its win saves the progress after it,
// whatever level the store stood at, and never lowers the furthest level kept there.
TEST(LevelWin, ALevelStartedByNameAdvancesFromItself) {
  struct Case {
    const char* level;
    const char* store;  // empty: a first run
    int currentLevel;   // stored after the win
    int maxLevel;
  };
  const Case cases[] = {
      {"level_02", "", 2, 2},
      {"level_01", "{\"currentLevel\": 9, \"max_level\": 9}\n", 1, 9},
  };
  const std::string content = RIDGERUN_SOURCE_CONTENT;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    testing_support::TempDir dir;
    if (*c.store != '\0') dir.Write("data/store.json", c.store);
    const std::string script = content + "/scripts/win_" + c.level + ".txt";
    ASSERT_EQ(RunGame({"--headless", "--content", content, "--data-dir", dir.File("data"), "--scene", c.level,
                       "--input", script, "--frames", std::to_string(LastFrame(script) + 300)}),
              0);
    const json store = json::parse(dir.Read("data/store.json"));
    EXPECT_EQ(store.value("currentLevel", -1), c.currentLevel);
    EXPECT_EQ(store.value("max_level", -1), c.maxLevel);
  }
}

}  // namespace
