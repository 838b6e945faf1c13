/*
 * Casts the bound number straight to the difficulty enum, without raising the click event.
 */
#include "game/ui/choose_diff_level_btn.h"

#include "game/core/game_manager.h"

namespace game {

void ChooseDiffLevelBtn::ClickButton(int level) {
  GameManager::Instance->_DiffController.currDiffLevel = static_cast<DifficultyLevelsController::DifficultyLevels>(level);
}

}  // namespace game
