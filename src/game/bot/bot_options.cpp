/*
 * Reads the bot's command-line options and, when asked, builds the object that plays.
 * TakeBotOptions has to run first, since StartBot acts on the options it fills.
 */
#include "game/bot/bot_options.h"

#include "engine/core/world.h"
#include "game/bot/bot_player.h"
#include "game/bot/demo_session.h"

namespace game {

namespace {
bool DifficultyFromName(const std::string& name, DifficultyLevelsController::DifficultyLevels& out) {
  using D = DifficultyLevelsController::DifficultyLevels;
  if (name == "easy") {
    out = D::easy;
  } else if (name == "normal") {
    out = D::normal;
  } else if (name == "hard") {
    out = D::hard;
  } else {
    return false;
  }
  return true;
}
}  // namespace

// Unknown arguments keep their order: "--bot x --difficulty hard" leaves just "x". On failure args
// stays whole, though options may already be partly filled.
bool TakeBotOptions(std::vector<std::string>& args, BotOptions& options, std::string& error) {
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--bot") {
      options.bot = true;
    } else if (args[i] == "--difficulty") {
      // The bounds test comes first, so a trailing --difficulty never reads past the end.
      if (i + 1 >= args.size() || !DifficultyFromName(args[i + 1], options.difficulty)) {
        error = "--difficulty takes easy, normal or hard";
        return false;
      }
      options.difficultyGiven = true;
      ++i;
    } else {
      rest.push_back(args[i]);
    }
  }
  // Checked after the loop, so --difficulty may come before --bot.
  if (options.difficultyGiven && !options.bot) {
    // A player's difficulty is chosen in the menu and saved; only the bot's play is set here.
    error = "--difficulty is for --bot";
    return false;
  }
  args = std::move(rest);
  return true;
}

const char* BotUsage() {
  return "  --bot                the game plays itself (progress is not saved)\n"
         "  --difficulty easy|normal|hard\n"
         "                       what --bot plays on (default normal)\n";
}

bool StartBot(eng::World& engine, const BotOptions& options, bool headless) {
  if (!options.bot) return true;
  eng::GameObject& object = engine.CreateObject("Bot");
  // The object has to outlive scene loads, as the bot plays on from level to level.
  engine.DontDestroyOnLoad(object);
  auto& bot = engine.AddComponent<BotPlayer>(object);
  bot.quitWhenDone = headless;
  auto& session = engine.AddComponent<DemoSession>(object);
  // A person's key press does not end a --bot run, unlike a demo from the menu.
  session.endOnInput = false;
  session.Begin(eng::Ref<BotPlayer>(bot), options.difficulty);
  return true;
}

}  // namespace game
