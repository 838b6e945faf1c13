#include "game/player/weapon.h"

#include "engine/core/world.h"

namespace game {

void Weapon::Update() {
  if (canFire) return;
  _nextShotTime -= engine().time().deltaTime;
  // The remainder is dropped: the next shot starts a fresh interval.
  if (_nextShotTime <= 0.0f) canFire = true;
}

void Weapon::Fire(eng::GameObject&) {
  if (!canFire) return;
  canFire = false;
  _nextShotTime = _fireRate;
}

}  // namespace game
