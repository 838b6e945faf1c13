#pragma once
#include "engine/core/game_object.h"
#include "game/player/basic_weapon_system.h"

namespace game {

// An enemy's own weapon system, made by its shooter; one per enemy, never shared.
class BasicEnemyWeaponSystem : public BasicWeaponSystem {
 public:
  void DoUpdate(eng::GameObject& transform, bool IsFire) {
    if (_weaponHandler) _weaponHandler->FireCurrentWeapon(IsFire, transform);
  }
};

// Marks an enemy that carries a weapon; it holds nothing and does nothing.
class EnemyWeaponHandler : public eng::Component {};

}  // namespace game
