#include <gtest/gtest.h>

#include <set>

#include "engine/content/asset_store.h"
#include "engine/core/engine.h"
#include "game/core/language_settings.h"
#include "support/language_table.h"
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
    for (int k = 0; k <= 25; ++k) {
      auto key = static_cast<K>(k);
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
  dir.Write("none.json", testing_support::LanguageTable({{"_advise", nlohmann::json::array()}}));
  auto engine = testing_support::MakeEngine(dir.path());
  auto& one = engine->assets().Load<LanguageSettings>("one.json");
  auto& three = engine->assets().Load<LanguageSettings>("three.json");
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(one.GetAdvise(engine->random()), "only");
    seen.insert(three.GetAdvise(engine->random()));
  }
  EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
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
  EXPECT_THROW(table.SetText(K::levelWon), LanguageSettings::MissingKey);
}

}  // namespace
