/*
 * Checks the furthest level once, at start; a max_level of 0 counts as no progress.
 */
#include "game/ui/disable_continue.h"

#include "engine/ui/button.h"
#include "game/core/game_manager.h"

namespace game {

void DisableContinue::Start() {
  if (GameManager::Instance->max_level == 0) GetComponent<eng::Button>()->SetEnabled(false);
}

}  // namespace game
