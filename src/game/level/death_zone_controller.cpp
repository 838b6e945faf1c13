/*
 * Deals kDamage to an entering object that has a HealthBehavior, once per entry notice; other
 * objects are ignored.
 */
#include "game/level/death_zone_controller.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "game/player/health_behavior.h"

namespace game {

void DeathZoneController::OnTriggerEnter2D(eng::Collider2D& other) {
  if (HealthBehavior* health = other.gameObject().GetComponent<HealthBehavior>()) health->TakeDamage(kDamage);
}

}  // namespace game
