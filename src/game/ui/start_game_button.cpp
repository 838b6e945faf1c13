/*
 * Resets current_level before Save runs, then goes through the loading scene; max_level is not
 * touched here.
 */
#include "game/ui/start_game_button.h"

#include "engine/core/world.h"
#include "game/core/game_manager.h"
#include "game/core/save_load.h"

namespace game {

void StartGameButton::ClickButton() {
  RaiseClick();
  GameManager::Instance->current_level = 0;
  SaveLoad::Save();
  engine().LoadScene("Loading");
}

}  // namespace game
