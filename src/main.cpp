/*
 * Starts the game from the command line: it answers a help request, has the bot options and then
 * the engine options parsed, and hands RunApplication a set of hooks that tie the game to the
 * engine. The hooks run later, inside RunApplication, so what they capture must last until it
 * returns. A command line that is refused ends with exit code 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/app_options.h"
#include "engine/app/application.h"
#include "engine/content/content_setup.h"
#include "engine/content/scene_files.h"
#include "engine/core/engine.h"
#include "game/bot/bot_options.h"
#include "game/core/level_list_check.h"
#include "game/level/finish_zone_check.h"
#include "game/register_types.h"
#include "game/settings/level_watch.h"
#include "game/settings/player_settings.h"
#include "game/settings/screenshot_key.h"

namespace {
void PrintUsage(std::FILE* to) {
  std::fputs(eng::AppUsage(), to);
  std::fputs(game::BotUsage(), to);
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Help is looked for before any parsing, so it works beside arguments that would be refused.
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
  // bot is captured by reference and lives in main until RunApplication returns; headless is
  // copied.
  hooks.started = [&bot, headless](eng::Engine& engine, std::string&) { return game::StartBot(engine, bot, headless); };
  // The renderer the player chose opens the window, unless the command line says otherwise.
  hooks.beforeModules = [](eng::Engine& engine, eng::AppOptions& o) {
    if (o.renderer.empty()) o.renderer = game::RendererName(game::ReadPlayerSettings(engine.store()).renderer);
  };
  hooks.afterModules = [](eng::Engine& engine, const eng::AppOptions& o) {
    game::InstallScreenshotKey(engine);
    eng::SceneFiles& scenes = eng::SceneFilesOf(engine);
    scenes.AddReadCheck([&scenes](const std::string& scene, const std::vector<eng::GameObject*>& roots) {
      const std::string file = scenes.FindScenePath(scene);
      game::CheckLevelHasFinish(file, roots);
      // The list check asks whether a name has a scene: an empty path from FindScenePath means no.
      game::CheckLevelList(file, roots,
                           [&scenes](const std::string& name) { return !scenes.FindScenePath(name).empty(); });
    });
    if (o.watch) game::InstallLevelWatch(engine);
  };
  return eng::RunApplication(*options, hooks);
}
