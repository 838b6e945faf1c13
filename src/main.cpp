#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/app_options.h"
#include "engine/app/application.h"
#include "game/register_types.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const auto& a : args) {
    if (a == "--help" || a == "-h") {
      std::fputs(eng::AppUsage(), stdout);
      return 0;
    }
  }
  std::string error;
  auto options = eng::ParseAppOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "ridgerun: %s\n%s", error.c_str(), eng::AppUsage());
    return 2;
  }
  return eng::RunApplication(*options, {game::RegisterGameTypes, "Start", {"GameManager"}});
}
