// The --help text as the program prints it: the engine's options, then the game's.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/app/app_options.h"
#include "game/bot/bot_options.h"

namespace {

// Every line after the first is an option at two spaces, with its text at column 23 (or on the
// next lines when the option is too long), or such a continuation line.
TEST(Usage, EveryLineKeepsTheTableColumns) {
  std::istringstream text(std::string(eng::AppUsage()) + game::BotUsage());
  std::string line;
  std::getline(text, line);
  EXPECT_EQ(line.rfind("usage: ridgerun", 0), 0u) << line;
  constexpr std::size_t kText = 23;
  int options = 0;
  while (std::getline(text, line)) {
    SCOPED_TRACE(line);
    if (line.rfind("  --", 0) == 0) {
      ++options;
      std::size_t nameEnd = line.find(' ', 4);
      if (nameEnd == std::string::npos) continue;
      std::size_t argEnd = line.find("  ", nameEnd);
      if (argEnd == std::string::npos) continue;  // an option with its argument, its text below
      EXPECT_EQ(line.find_first_not_of(' ', argEnd), kText);
    } else {
      EXPECT_EQ(line.find_first_not_of(' '), kText);
    }
  }
  EXPECT_GT(options, 0);
}

TEST(Usage, NamesTheBotAndItsDifficulty) {
  std::string text = game::BotUsage();
  EXPECT_NE(text.find("  --bot "), std::string::npos);
  EXPECT_NE(text.find("  --difficulty easy|normal|hard"), std::string::npos);
}

}  // namespace
