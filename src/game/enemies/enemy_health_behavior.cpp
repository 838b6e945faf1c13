#include "game/enemies/enemy_health_behavior.h"

#include <algorithm>

namespace game {

namespace {
constexpr int kFullHealth = 100;
}  // namespace

void EnemyHealthBehavior::TakeDamage(int damage) {
  if (Health() == 0) return;
  // A negative damage heals, never past full.
  SetHealth(std::clamp(Health() - damage, 0, kFullHealth));
  if (Health() > 0) {
    _gettingDamageHandler.Raise();
    // Reset first, so a hit in the frame of another still starts the reaction.
    _anim->ResetTrigger(hitId);
    _anim->SetTrigger(hitId);
    return;
  }
  _deathHandler.Raise();
  _deathHandlerStatic.Raise();
}

}  // namespace game
