/*
 * Keeps the hero's health within range and announces what happens to it. Damage raises either the
 * death or the hurt event and then the new value; healing raises the value alone. Awake connects
 * box pick-ups and the level-won signal, and OnDestroy disconnects both.
 */
#include "game/player/player_health_behaviour.h"

#include <algorithm>

#include "game/core/scene_controller.h"
#include "game/level/box_collectibles.h"

namespace game {

void PlayerHealthBehaviour::Awake() {
  BoxCollectibles::SubscribeTakeBox(BoxCollectibles::TakeBoxHandler::Of<&PlayerHealthBehaviour::TakeHeath>(this));
  SceneController::SubscribeLevelHasBeenWon(
      SceneController::LevelHasBeenWon::Of<&PlayerHealthBehaviour::SetImmortal>(this));
}

void PlayerHealthBehaviour::OnDestroy() {
  BoxCollectibles::UnsubscribeTakeBox(BoxCollectibles::TakeBoxHandler::Of<&PlayerHealthBehaviour::TakeHeath>(this));
  SceneController::UnsubscribeLevelHasBeenWon(
      SceneController::LevelHasBeenWon::Of<&PlayerHealthBehaviour::SetImmortal>(this));
}

// A hit of 30 at health 20 gives 0, and a box worth 25 at health 90 gives 100.
void PlayerHealthBehaviour::SetClamped(int value) { SetHealth(std::clamp(value, 0, kMaxHealth)); }

void PlayerHealthBehaviour::TakeDamage(int damage) {
  // While health stays at 0, further hits stop here, so they do not raise the death event again.
  if (Health() == 0 || Immortal) return;
  SetClamped(Health() - damage);
  if (Health() < 1) {
    _deathHandler.Raise();
  } else {
    _gettingDamageHandler.Raise();
  }
  // Sent last, so death or hurt handlers have run before the health bar changes.
  _healhStatusHandler.Raise(Health());
}

void PlayerHealthBehaviour::TakeHeath(Collectibles& item) {
  SetClamped(Health() + item.value);
  _healhStatusHandler.Raise(Health());
}

}  // namespace game
