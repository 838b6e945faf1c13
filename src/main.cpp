#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/app_options.h"
#include "engine/app/application.h"
#include "game/bot/bot_options.h"
#include "game/register_types.h"

namespace {
void PrintUsage(std::FILE* to) {
  std::fputs(eng::AppUsage(), to);
  std::fputs(game::BotUsage(), to);
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const auto& a : args) {
    if (a == "--help" || a == "-h") {
      PrintUsage(stdout);
      return 0;
    }
  }
  std::string error;
  game::BotOptions bot;
  if (!game::TakeBotOptions(args, bot, error)) {
    std::fprintf(stderr, "ridgerun: %s\n", error.c_str());
    PrintUsage(stderr);
    return 2;
  }
  auto options = eng::ParseAppOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "ridgerun: %s\n", error.c_str());
    PrintUsage(stderr);
    return 2;
  }
  eng::GameHooks hooks{game::RegisterGameTypes, "Start", {"GameManager"}};
  const bool headless = options->headless;
  hooks.started = [&bot, headless](eng::Engine& engine, std::string&) { return game::StartBot(engine, bot, headless); };
  return eng::RunApplication(*options, hooks);
}
