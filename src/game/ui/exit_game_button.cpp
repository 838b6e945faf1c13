/*
 * Raises the shared click event first, then asks the engine to quit.
 */
#include "game/ui/exit_game_button.h"

#include "engine/core/world.h"

namespace game {

void ExitGameButton::ClickButton() {
  RaiseClick();
  engine().Quit();
}

}  // namespace game
