#pragma once
#include <string>
#include <vector>

#include "game/core/difficulty_levels_controller.h"

namespace eng {
class World;
}

namespace game {

// The game's own command-line options: --bot plays by itself, --difficulty sets what it plays on.
struct BotOptions {
  bool bot = false;
  DifficultyLevelsController::DifficultyLevels difficulty = DifficultyLevelsController::DifficultyLevels::normal;
  bool difficultyGiven = false;
};

// Takes the bot's options out of `args`, leaving the engine's; false with a message on a bad one.
bool TakeBotOptions(std::vector<std::string>& args, BotOptions& options, std::string& error);
const char* BotUsage();

// With --bot, puts the autoplayer in the game once the first scene is in: it plays on a
// throw-away store, and a headless run ends once its level's result is in.
bool StartBot(eng::World& engine, const BotOptions& options, bool headless);

}  // namespace game
