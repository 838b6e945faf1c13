#include "game/core/difficulty_controller.h"

#include "game/core/game_manager.h"
#include "game/level/trap.h"

namespace game {

namespace {
const auto kTrap = [](DifficultyController* d) { return Trap::InitHandler::Of<&DifficultyController::SetTrap>(d); };
}  // namespace

// The difficulty is read once per level scene: a change during the level takes effect with the next.
void DifficultyController::Awake() {
  // A level run without the game's first scene has no difficulty: everything keeps its own numbers.
  if (!GameManager::Instance) return;
  DifficultyLevelsController& levels = GameManager::Instance->_DiffController;
  levels.SetGameSettings();
  _settings = levels._currSettings;
  Trap::SubscribeInit(kTrap(this));
  subscribed_ = true;
}

void DifficultyController::OnDestroy() {
  if (!subscribed_) return;
  Trap::UnsubscribeInit(kTrap(this));
}

void DifficultyController::SetTrap(Trap& _trap) {
  _trap._onRate = _settings->trapOnRate;
  _trap._offRate = _settings->trapOffRate;
  _trap._gettingReadyRate = _settings->trapGettingReadyRate;
}

}  // namespace game
