// Keyboard scripts of the shipped main menu and test_level, replayed headless, must give the state
// dumps kept beside them. A change to the engine that alters what the game does shows up here even
// when every narrow test still passes. Fields added to the dump later are allowed; a value that
// changes on purpose is written anew with the command printed on failure, and the commit says why.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/temp_dir.h"

namespace {

using nlohmann::json;

const std::filesystem::path kHere = std::filesystem::path(RIDGERUN_SOURCE_CONTENT).parent_path() / "tests/baseline";

// Every value in `expected` must be in `actual`: objects may carry more keys, arrays must have the
// same length. Floats pass a dump's round trip with a hair of slack, nothing a game could see.
void Covers(const json& expected, const json& actual, const std::string& where, std::vector<std::string>& faults) {
  if (faults.size() >= 20) return;
  if (expected.is_object()) {
    if (!actual.is_object()) {
      faults.push_back(where + ": not an object in the run");
      return;
    }
    for (const auto& [key, value] : expected.items()) {
      auto found = actual.find(key);
      if (found == actual.end()) {
        faults.push_back(where + "/" + key + ": missing in the run");
        continue;
      }
      Covers(value, *found, where + "/" + key, faults);
    }
  } else if (expected.is_array()) {
    if (!actual.is_array() || actual.size() != expected.size()) {
      faults.push_back(where + ": " + std::to_string(expected.size()) + " entries kept, run has " +
                       (actual.is_array() ? std::to_string(actual.size()) : actual.dump()));
      return;
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
      // Objects are listed by path, which names them better than an index.
      std::string step = expected[i].is_object() && expected[i].contains("path")
                             ? "[" + expected[i]["path"].get<std::string>() + "]"
                             : "[" + std::to_string(i) + "]";
      Covers(expected[i], actual[i], where + step, faults);
    }
  } else if (expected.is_number_float() && actual.is_number()) {
    double e = expected.get<double>();
    double a = actual.get<double>();
    if (std::fabs(e - a) > 1e-5 + 1e-6 * std::fabs(e)) {
      faults.push_back(where + ": kept " + expected.dump() + ", run gives " + actual.dump());
    }
  } else if (expected != actual) {
    faults.push_back(where + ": kept " + expected.dump() + ", run gives " + actual.dump());
  }
}

std::vector<std::string> Faults(const json& expected, const json& actual) {
  std::vector<std::string> faults;
  Covers(expected, actual, "", faults);
  return faults;
}

struct Replay {
  const char* script;
  const char* extraArgs;
  int frames;
  const char* fixture;
};

void PrintTo(const Replay& r, std::ostream* os) { *os << r.script; }

class BaselineReplayTest : public testing::TestWithParam<Replay> {};

TEST_P(BaselineReplayTest, GivesTheKeptStateDump) {
  const Replay& r = GetParam();
  testing_support::TempDir dir;
  std::string args = std::string(" --headless --seed 1 --lang en --frames ") + std::to_string(r.frames) + r.extraArgs +
                     " --input " + (kHere / r.script).string();
  std::string cmd = std::string(RIDGERUN_EXE) + args + " --data-dir " + dir.File("data") + " --dump-state " +
                    dir.File("dump.json") + " 2>" + dir.File("log.txt");
  ASSERT_EQ(std::system(cmd.c_str()), 0) << dir.Read("log.txt");
  std::ifstream kept(kHere / r.fixture);
  ASSERT_TRUE(kept) << (kHere / r.fixture) << " is missing (to keep one: ridgerun" << args
                    << " --data-dir $(mktemp -d) --dump-state tests/baseline/" << r.fixture << ")";
  std::vector<std::string> faults = Faults(json::parse(kept), json::parse(dir.Read("dump.json")));
  std::string report;
  for (const auto& f : faults) report += "  " + f + "\n";
  EXPECT_TRUE(faults.empty()) << report << "(to keep a deliberate change: ridgerun" << args
                              << " --data-dir $(mktemp -d) --dump-state tests/baseline/" << r.fixture << ")";
}

INSTANTIATE_TEST_SUITE_P(ShippedContent, BaselineReplayTest,
                         testing::Values(Replay{"main_menu.txt", "", 330, "main_menu.json"},
                                         Replay{"test_level.txt", " --scene test_level", 420, "test_level.json"}),
                         [](const auto& info) {
                           std::string name = info.param.script;
                           return name.substr(0, name.find('.'));
                         });

TEST(BaselineCompareTest, AcceptsAddedFieldsAndRefusesEveryOtherDifference) {
  json kept = json::parse(R"({"frame": 5, "objects": [{"path": "A", "position": [1.0, 2.0], "tag": "T"}]})");
  struct Case {
    const char* run;
    bool same;
  };
  const Case cases[] = {
      {R"({"frame": 5, "objects": [{"path": "A", "position": [1.0, 2.0], "tag": "T"}]})", true},
      {R"({"frame": 5, "time": 1, "objects": [{"path": "A", "position": [1.0, 2.0], "tag": "T", "body": {}}]})", true},
      {R"({"frame": 5, "objects": [{"path": "A", "position": [1.0000001, 2.0], "tag": "T"}]})", true},
      {R"({"frame": 6, "objects": [{"path": "A", "position": [1.0, 2.0], "tag": "T"}]})", false},
      {R"({"frame": 5, "objects": [{"path": "A", "position": [1.01, 2.0], "tag": "T"}]})", false},
      {R"({"frame": 5, "objects": [{"path": "A", "position": [1.0, 2.0]}]})", false},
      {R"({"frame": 5, "objects": [{"path": "A", "position": [1.0, 2.0], "tag": "U"}]})", false},
      {R"({"frame": 5, "objects": [{"path": "A", "position": [1.0, 2.0, 0.0], "tag": "T"}]})", false},
      {R"({"frame": 5, "objects": [{"path": "A", "position": [1.0, 2.0], "tag": "T"}, {"path": "B"}]})", false},
      {R"({"frame": 5, "objects": []})", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Faults(kept, json::parse(c.run)).empty(), c.same) << c.run;
  }
}

}  // namespace
