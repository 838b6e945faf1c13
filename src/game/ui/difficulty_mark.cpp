/*
 * Compares the current difficulty with `level` every frame, but calls SetActive only when the
 * mark's state has to change.
 */
#include "game/ui/difficulty_mark.h"

#include "engine/core/game_object.h"
#include "game/core/game_manager.h"

namespace game {

void DifficultyMark::Update() {
  bool current = static_cast<int>(GameManager::Instance->_DiffController.currDiffLevel) == level;
  if (mark->activeSelf() != current) mark->SetActive(current);
}

}  // namespace game
