#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/system_language.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

namespace {

// Sets the locale variables and LANGUAGE for one case and puts the old values back.
class LocaleEnvironment {
 public:
  LocaleEnvironment(const char* all, const char* messages, const char* lang, const char* language = nullptr) {
    for (const char* v : kVars) {
      const char* old = std::getenv(v);
      saved_.emplace_back(old ? old : "", old != nullptr);
    }
    Set("LC_ALL", all);
    Set("LC_MESSAGES", messages);
    Set("LANG", lang);
    Set("LANGUAGE", language);
  }
  ~LocaleEnvironment() {
    for (std::size_t i = 0; i < kVars.size(); ++i) Set(kVars[i], saved_[i].second ? saved_[i].first.c_str() : nullptr);
  }

 private:
  static void Set(const char* name, const char* value) {
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  static constexpr std::array<const char*, 4> kVars = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
  std::vector<std::pair<std::string, bool>> saved_;
};

TEST(SystemLanguageTest, LinuxPrecedenceIsLanguageThenLcAllThenLcMessagesThenLangUnlessTheLocaleIsNeutral) {
  const struct {
    const char* all;
    const char* messages;
    const char* lang;
    const char* expected;
    const char* language = nullptr;
  } cases[] = {
      {"ru_RU.UTF-8", "en_US.UTF-8", "de_DE.UTF-8", "ru"},
      {nullptr, "ru_RU.UTF-8", "en_US.UTF-8", "ru"},
      {"", "", "ru_UA.UTF-8", "ru"},
      {nullptr, nullptr, "uk_UA.UTF-8", "uk"},
      {nullptr, "en_GB", "ru_RU", "en"},
      // A neutral locale decides, whatever a later variable or LANGUAGE says.
      {"C", nullptr, "ru_RU.UTF-8", ""},
      {nullptr, nullptr, "C.UTF-8", "", "ru"},
      // LANGUAGE lists the user's languages for texts, first to last, over the locale's own.
      {nullptr, nullptr, "en_US.UTF-8", "ru", "ru:en"},
      {nullptr, nullptr, "ru_RU.UTF-8", "en", "::en_GB:ru"},
      {nullptr, nullptr, "ru_RU.UTF-8", "ru", ":"},
  };
  for (const auto& c : cases) {
    LocaleEnvironment env(c.all, c.messages, c.lang, c.language);
    EXPECT_EQ(eng::platform::SystemLanguage(), c.expected) << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-")
                                                           << " " << (c.lang ? c.lang : "-")
                                                           << " " << (c.language ? c.language : "-");
  }
}

// The shipped game started under each environment picks the table of the language a gettext
// program ranks first. Only that one counts, as a phone's first language does: a language the game
// has no table for gets English even when Russian comes later in the list.
TEST(SystemLanguageTest, TheShippedGameReadsItsTableFromTheEnvironment) {
  const struct {
    const char* all;
    const char* lang;
    const char* language;
    const char* table;
  } cases[] = {
      {nullptr, "ru_RU.UTF-8", nullptr, "lang/ru.json"},
      {"C", "ru_RU.UTF-8", nullptr, "lang/en.json"},
      {nullptr, "en_US.UTF-8", "ru:en", "lang/ru.json"},
      {nullptr, "C", "ru", "lang/en.json"},
      {nullptr, "ru_RU.UTF-8", "de:ru", "lang/en.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.all ? c.all : "-") + " " + c.lang + " " + (c.language ? c.language : "-"));
    testing_support::TempDir dir;
    LocaleEnvironment env(c.all, nullptr, c.lang, c.language);
    ASSERT_EQ(testing_support::RunGame({"--headless", "--frames", "3", "--data-dir", dir.File("data"),
                                        "--dump-state", dir.File("s.json")}),
              0);
    const auto state = nlohmann::json::parse(dir.Read("s.json"));
    const auto* manager = testing_support::DumpedObject(state, "GameManager");
    ASSERT_NE(manager, nullptr);
    const auto* component = testing_support::DumpedComponent(*manager, "GameManager");
    ASSERT_NE(component, nullptr);
    EXPECT_EQ((*component)["fields"]["_languageSettings"], c.table);
  }
}

TEST(SystemLanguageTest, LocaleNamesGiveTheirLanguage) {
  EXPECT_EQ(eng::platform::LanguageOfLocale("ru_RU.UTF-8"), "ru");
  EXPECT_EQ(eng::platform::LanguageOfLocale("en"), "en");
  EXPECT_EQ(eng::platform::LanguageOfLocale("C.UTF-8"), "");
  EXPECT_EQ(eng::platform::LanguageOfLocale("POSIX"), "");
  EXPECT_EQ(eng::platform::LanguageOfLocale(""), "");
}

}  // namespace
