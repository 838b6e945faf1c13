#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/system_language.h"

namespace {

// Sets the three locale variables for one case and puts the old values back.
class LocaleEnvironment {
 public:
  LocaleEnvironment(const char* all, const char* messages, const char* lang) {
    for (const char* v : kVars) {
      const char* old = std::getenv(v);
      saved_.emplace_back(old ? old : "", old != nullptr);
    }
    Set("LC_ALL", all);
    Set("LC_MESSAGES", messages);
    Set("LANG", lang);
  }
  ~LocaleEnvironment() {
    for (std::size_t i = 0; i < 3; ++i) Set(kVars[i], saved_[i].second ? saved_[i].first.c_str() : nullptr);
  }

 private:
  static void Set(const char* name, const char* value) {
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  static constexpr const char* kVars[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::pair<std::string, bool>> saved_;
};

TEST(SystemLanguageTest, LinuxPrecedenceIsLcAllThenLcMessagesThenLang) {
  const struct {
    const char* all;
    const char* messages;
    const char* lang;
    const char* expected;
  } cases[] = {
      {"ru_RU.UTF-8", "en_US.UTF-8", "de_DE.UTF-8", "ru"},
      {nullptr, "ru_RU.UTF-8", "en_US.UTF-8", "ru"},
      {"", "", "ru_UA.UTF-8", "ru"},
      {nullptr, nullptr, "uk_UA.UTF-8", "uk"},
      {nullptr, "en_GB", "ru_RU", "en"},
  };
  for (const auto& c : cases) {
    LocaleEnvironment env(c.all, c.messages, c.lang);
    EXPECT_EQ(eng::platform::SystemLanguage(), c.expected) << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-")
                                                           << " " << (c.lang ? c.lang : "-");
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
