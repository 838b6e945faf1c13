/*
 * Runs CheckLevel on every shipped level, then proves that the rules can fail by damaging a sound
 * level in one way at a time. The sound level is the shipped test level, read as JSON, with a
 * score marker added. Each case edits a fresh copy of that JSON, and Check writes it into a
 * temporary copy of the content and loads it with a new engine. The cases share that copy and
 * overwrite the same bad.tmj, so they have to run one after another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "level/level_check.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

using nlohmann::json;

std::string Content() { return RIDGERUN_SOURCE_CONTENT; }

// A directory lists its files in no set order, so the names are sorted to keep the order of checks
// the same between runs. The extension is dropped because CheckLevel takes the bare name.
std::vector<std::string> ShippedLevels() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Content() + "/levels"))
    if (entry.path().extension() == ".tmj") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "\n  " + l;
  return out;
}

// Levels that come before their stars and enemies: the score rule is all they may fail, and
// they must fail it, so this list shrinks as soon as a marker is placed.
const std::set<std::string> kAwaitingScoreMarkers = {};

TEST(LevelCheck, EveryShippedLevelIsPlayable) {
  const auto names = ShippedLevels();
  // With no levels found the loop would check nothing and the test would pass.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    auto engine = testing_support::MakeFullEngine(Content());
    std::vector<std::string> problems = level_test::CheckLevel(*engine, name);
    if (kAwaitingScoreMarkers.count(name) != 0) {
      EXPECT_FALSE(level_test::HasScoreMarker(*engine)) << "it has a score marker now: take it off the list";
      // Only the excused line is taken out, so any other problem of a listed level still fails the
      // test.
      std::erase_if(problems, [](const std::string& p) { return p.find("no score marker") != std::string::npos; });
    }
    EXPECT_TRUE(problems.empty()) << Joined(problems);
  }
}

// Returns a reference into the map, so a case can change the object in place. Only object layers
// are searched, and the first match wins. A miss records a failure and hands back a static null
// value, which lets the caller's write go through without harm to the map.
json& ObjectNamed(json& map, const std::string& name) {
  for (json& layer : map["layers"])
    if (layer["type"] == "objectgroup")
      for (json& o : layer["objects"])
        if (o["name"] == name) return o;
  ADD_FAILURE() << "no object " << name;
  static json none;
  return none;
}

// Removes each object of that name from the object layers. Unlike ObjectNamed, it reports nothing
// when the name is absent.
void RemoveObject(json& map, const std::string& name) {
  for (json& layer : map["layers"])
    if (layer["type"] == "objectgroup") {
      auto& objects = layer["objects"];
      objects.erase(std::remove_if(objects.begin(), objects.end(), [&](const json& o) { return o["name"] == name; }),
                    objects.end());
    }
}

// The shipped test level with one star's score marker: every rule holds for it.
json SoundLevel() {
  json map = json::parse(std::ifstream(Content() + "/levels/test_level.tmj"));
  json marker = {{"id", 90},
                 {"name", "Marker"},
                 {"type", ""},
                 {"x", 800},
                 {"y", 600},
                 {"width", 32},
                 {"height", 32},
                 {"rotation", 0},
                 {"visible", true},
                 {"properties", {{{"name", "components"}, {"type", "string"}, {"value", "ScoreItem"}}}}};
  for (json& layer : map["layers"])
    if (layer["name"] == "Spawn") layer["objects"].push_back(marker);
  // Tiled keeps this number above the ids in use, and the marker has taken 90.
  map["nextobjectid"] = 91;
  return map;
}

class LevelCheckFixture : public ::testing::Test {
 protected:
  // One copy of the shipped content for the suite; each case writes its own level into it.
  static void SetUpTestSuite() {
    dir_ = new testing_support::TempDir();
    std::filesystem::copy(Content(), dir_->File("content"), std::filesystem::copy_options::recursive);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }

  std::vector<std::string> Check(const json& map) {
    dir_->Write("content/levels/bad.tmj", map.dump());
    auto engine = testing_support::MakeFullEngine(dir_->File("content"));
    return level_test::CheckLevel(*engine, "bad");
  }

  // Static because the suite-wide set-up and tear-down run without a fixture object.
  static testing_support::TempDir* dir_;
};
testing_support::TempDir* LevelCheckFixture::dir_ = nullptr;

TEST_F(LevelCheckFixture, EachBrokenRuleIsNamedWithTheLevelAndTheObjectOrPlace) {
  struct Case {
    const char* what;
    std::function<void(json&)> damage;
    std::string expected;  // empty: the level is sound
  };
  // Each damage may break one rule only, as the loop below accepts a single problem. Taking the
  // Player tag from the hero fits this because the pit rule is skipped when no hero is found.
  const Case cases[] = {
      {"sound", [](json&) {}, ""},
      {"missing template", [](json& m) { ObjectNamed(m, "Hero")["type"] = "NoSuchHero"; },
       "object 'Hero (id 3)'"},
      {"no hero",
       [](json& m) { ObjectNamed(m, "Hero")["properties"] = {{{"name", "tag"}, {"type", "string"}, {"value", "Untagged"}}}; },
       "no hero"},
      {"no finish zone", [](json& m) { RemoveObject(m, "FinishZone"); }, "no finish zone"},
      {"pit without a death zone", [](json& m) { RemoveObject(m, "DeathZone"); },
       "the pit from x 6.42 to 7.34 has no death zone under x 6.42"},
      // The zone stops one tile short of the pit's right side.
      {"death zone too narrow", [](json& m) { ObjectNamed(m, "DeathZone")["width"] = 192; },
       "has no death zone under x 7.06"},
      {"no score marker",
       [](json& m) {
         // One marker left anywhere would satisfy the rule, so the shipped stars lose theirs along
         // with the added one.
         for (const char* marked : {"Marker", "Star1", "Star2"}) RemoveObject(m, marked);
       },
       "no score marker"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json map = SoundLevel();
    c.damage(map);
    std::vector<std::string> problems = Check(map);
    if (c.expected.empty()) {
      EXPECT_TRUE(problems.empty()) << Joined(problems);
      continue;
    }
    // Stops the whole test on any other count, since the lines below read problems[0].
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_EQ(problems[0].rfind("levels/bad.tmj: ", 0), 0u) << problems[0];
    // The text also pins the place. The pit's samples start at 6.42 and lie 0.04 apart, so the
    // narrowed zone is first missed at the seventeenth: 6.42 + 16 * 0.04 = 7.06.
    EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
  }
}

}  // namespace
