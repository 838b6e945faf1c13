// The screen texts a language table must hold, checked on the shipped tables and the shipped game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/screen_text_keys.h"
#include "support/linked_content.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

bool Listed(const std::string& key) {
  return std::find(std::begin(game::kScreenTextKeys), std::end(game::kScreenTextKeys), key) !=
         std::end(game::kScreenTextKeys);
}

void CollectNamedTextKeys(const json& node, std::vector<std::string>& keys) {
  if (node.is_object()) {
    if (node.value("type", "") == "AssignNamedText") keys.push_back(node.value("key", ""));
    for (const auto& [name, child] : node.items()) CollectNamedTextKeys(child, keys);
  } else if (node.is_array()) {
    for (const auto& child : node) CollectNamedTextKeys(child, keys);
  }
}

// Every text a shipped scene or template puts in by name is one the tables are checked for.
TEST(ScreenTexts, EveryKeyTheShippedScreensNameIsRequired) {
  std::vector<std::string> keys;
  for (const char* folder : {"scenes", "templates"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(RIDGERUN_SOURCE_CONTENT) / folder)) {
      if (entry.path().extension() == ".json") CollectNamedTextKeys(json::parse(std::ifstream(entry.path())), keys);
    }
  }
  ASSERT_GE(keys.size(), 20u);
  for (const std::string& key : keys) EXPECT_TRUE(Listed(key)) << key;
}

struct TableFault {
  const char* name;
  const char* key;
  bool emptyText;    // leave the entry with an empty text instead of taking it out
  int status;        // the game's exit status
  const char* says;  // in its error output; null when it starts
};

class ScreenTextFault : public ::testing::TestWithParam<TableFault> {};

// The shipped game on a Russian table with one screen text taken out or left empty.
TEST_P(ScreenTextFault, IsRefusedAtStartNamingTheTableAndKey) {
  const TableFault& c = GetParam();
  testing_support::TempDir dir;
  const fs::path content = dir.File("content");
  testing_support::LinkShippedContent(content, "lang/ru.json");
  json table = json::parse(std::ifstream(fs::path(RIDGERUN_SOURCE_CONTENT) / "lang/ru.json"));
  json& texts = table["_screenTexts"];
  const auto entry = std::find_if(texts.begin(), texts.end(), [&](const json& t) { return t["key"] == c.key; });
  ASSERT_NE(entry, texts.end()) << "the shipped table no longer holds " << c.key;
  if (c.emptyText) {
    (*entry)["text"] = "";
  } else {
    texts.erase(entry);
  }
  std::ofstream(content / "lang/ru.json") << table.dump(1);

  const std::string cmd = std::string(RIDGERUN_EXE) + " --headless --frames 5 --lang ru --content " + content.string() +
                          " --data-dir " + dir.File("data") + " 2>" + dir.File("err.txt");
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), c.status);
  const std::string err = dir.Read("err.txt");
  if (c.says != nullptr) {
    EXPECT_NE(err.find("lang/ru.json"), std::string::npos) << err;
    EXPECT_NE(err.find("_screenTexts"), std::string::npos) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
}

INSTANTIATE_TEST_SUITE_P(
    ShippedContent, ScreenTextFault,
    ::testing::Values(TableFault{"SettingsTitleMissing", "settingsTitle", false, 1, "'settingsTitle'"},
                      TableFault{"TimerBestEmpty", "timerBest", true, 1, "'timerBest'"},
                      TableFault{"TouchNoteMissing", "touchNote", false, 1, "'touchNote'"},
                      // A key's name falls back to the name scripts use.
                      TableFault{"KeyNameMissing", "keyLeft", false, 0, nullptr}),
    [](const ::testing::TestParamInfo<TableFault>& info) { return std::string(info.param.name); });

}  // namespace
