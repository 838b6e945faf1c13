/*
 * Checks the language tables: texts looked up by enum key, the advice lines, and the screen texts
 * that scenes ask for by name. Some tests read the shipped English and Russian tables, others
 * small tables written to a temporary folder. SetText answers from a map that InitiateTxt builds,
 * so a lookup needs that call first, while HasNamed and GetAdvise are used without it. The last
 * test runs the game as a whole and reads its log, because the warning it looks for is written
 * there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/content/asset_store.h"
#include "engine/core/engine.h"
#include "game/core/language_settings.h"
#include "support/language_table.h"
#include "support/linked_content.h"
#include "support/run_game.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

using game::LanguageSettings;
using K = LanguageSettings::TextInGame;

TEST(LanguageTest, ShippedTablesHaveEveryTextAndEnoughAdvice) {
  auto engine = testing_support::MakeEngine(RIDGERUN_SOURCE_CONTENT);
  for (const char* path : {"lang/en.json", "lang/ru.json"}) {
    auto& table = engine->assets().Load<LanguageSettings>(path);
    table.InitiateTxt();
    table.InitiateTxt();  // a fresh map, no duplicate keys
    // The bounds are the enum's numeric values, so a key added after 25 goes unchecked until this
    // limit is raised.
    for (int k = 0; k <= 25; ++k) {
      auto key = static_cast<K>(k);
      // These four keys have no text in either table, and asking for them must throw instead of
      // giving an empty string.
      bool hasEntry = key != K::hitByBullet && key != K::hitByExplode && key != K::starCollected && key != K::enemyKilled;
      if (hasEntry) {
        EXPECT_FALSE(table.SetText(key).empty()) << path << " key " << k;
      } else {
        EXPECT_THROW(table.SetText(key), LanguageSettings::MissingKey) << path << " key " << k;
      }
    }
    EXPECT_GE(table._advise.size(), 8u) << path;
  }
}

TEST(LanguageTest, AdviceIsDrawnFromTheWholeListAndOneLineAlwaysYieldsIt) {
  testing_support::TempDir dir;
  dir.Write("project.json", "{}");
  dir.Write("one.json", testing_support::LanguageTable({{"_advise", {"only"}}}));
  dir.Write("three.json", testing_support::LanguageTable({{"_advise", {"a", "b", "c"}}}));
  // Written out as an array because a bare {} would not mean an empty list.
  dir.Write("none.json", testing_support::LanguageTable({{"_advise", nlohmann::json::array()}}));
  auto engine = testing_support::MakeEngine(dir.path());
  auto& one = engine->assets().Load<LanguageSettings>("one.json");
  auto& three = engine->assets().Load<LanguageSettings>("three.json");
  std::set<std::string> seen;
  // With an even draw, 200 tries miss one of three lines with a chance of about 3 * (2/3)^200,
  // less than 1 in 10^34, so a line that is not seen points to the drawing and not to bad luck.
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(one.GetAdvise(engine->random()), "only");
    seen.insert(three.GetAdvise(engine->random()));
  }
  EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
  // The refusal must come from loading, before a line is drawn. FAIL covers the case where nothing
  // is thrown, which would otherwise pass unnoticed.
  try {
    engine->assets().Load("none.json");
    FAIL() << "an empty advice list is refused";
  } catch (const eng::ContentError& e) {
    EXPECT_EQ(e.file(), "none.json");
    EXPECT_EQ(e.field(), "_advise");
  }
}

TEST(LanguageTest, ATableNeverInitiatedHasNoLookup) {
  auto engine = testing_support::MakeEngine(RIDGERUN_SOURCE_CONTENT);
  auto& table = engine->assets().Load<LanguageSettings>("lang/ru.json");
  // levelWon is not among the four keys without a text, so the throw here comes from the
  // InitiateTxt call that was left out.
  EXPECT_THROW(table.SetText(K::levelWon), LanguageSettings::MissingKey);
}

// Every screen text a scene or template names, by file.
void NamedTextKeys(const nlohmann::json& node, const std::string& file,
                   std::vector<std::pair<std::string, std::string>>& out) {
  // is_object has to be tested first, because value() throws on arrays and plain values. A
  // component without a "key" is passed over.
  if (node.is_object() && node.value("type", "") == "AssignNamedText" && node.contains("key")) {
    out.emplace_back(file, node["key"].get<std::string>());
  }
  // Covers arrays and objects alike; iterating an object yields its values, so components are
  // found at whatever depth they sit.
  if (node.is_structured()) {
    for (const auto& child : node) NamedTextKeys(child, file, out);
  }
}

// A text added to one table only would show its key in the other language.
TEST(LanguageTest, EveryScreenTextTheShippedScreensNameIsInBothTables) {
  namespace fs = std::filesystem;
  std::vector<std::pair<std::string, std::string>> keys;
  for (const auto& entry : fs::recursive_directory_iterator(RIDGERUN_SOURCE_CONTENT)) {
    // Maps and tilesets have other extensions and are skipped; the language tables are read too
    // but matter only if they hold such a component.
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    NamedTextKeys(nlohmann::json::parse(in), fs::relative(entry.path(), RIDGERUN_SOURCE_CONTENT).string(), keys);
  }
  // Without this, a renamed component type would leave the list empty and the loops below would
  // pass having compared nothing.
  ASSERT_FALSE(keys.empty());
  auto engine = testing_support::MakeEngine(RIDGERUN_SOURCE_CONTENT);
  for (const char* path : {"lang/en.json", "lang/ru.json"}) {
    const auto& table = engine->assets().Load<LanguageSettings>(path);
    for (const auto& [file, key] : keys) EXPECT_TRUE(table.HasNamed(key)) << path << " lacks '" << key << "' of " << file;
  }
}

// The game shows a missing screen text's key; the log says which table lacks it and who asked.
TEST(LanguageTest, AScreenTextTheTableLacksIsWarnedAboutByTableKeyAndObject) {
  testing_support::TempDir dir;
  const std::filesystem::path content = dir.File("content");
  // MainMenu.json is left out of the links because an altered copy is written in its place further
  // down.
  testing_support::LinkShippedContent(content, "scenes/MainMenu.json");
  std::ifstream shipped(std::string(RIDGERUN_SOURCE_CONTENT) + "/scenes/MainMenu.json");
  std::string menu(std::istreambuf_iterator<char>(shipped), {});
  const std::string was = R"("key": "settingsTitle")";
  const std::size_t at = menu.find(was);
  // If the shipped menu stops using this key there is nothing to replace, and the test must say so
  // instead of running an unchanged scene.
  ASSERT_NE(at, std::string::npos);
  menu.replace(at, was.size(), R"("key": "extendTitle")");
  dir.Write("content/scenes/MainMenu.json", menu);
  // Exit code 0 is part of the check: a missing screen text is worth a warning but must not stop
  // the game.
  ASSERT_EQ(testing_support::RunGame({"--headless", "--content", content.string(), "--data-dir", dir.File("data"),
                                      "--lang", "ru", "--scene", "MainMenu", "--frames", "5"},
                                     dir.File("log.txt")),
            0);
  EXPECT_NE(dir.Read("log.txt").find("lang/ru.json: _screenTexts has no text for 'extendTitle' (asked by "
                                     "MainMenu/Settings/Label's AssignNamedText"),
            std::string::npos)
      << dir.Read("log.txt");
}

}  // namespace
