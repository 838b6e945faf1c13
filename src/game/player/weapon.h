#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace eng {
class TypeRegistry;
}

namespace game {

// Base of the hero's rifle and the enemies' laser rifles: the fire-rate gate. After a shot the
// weapon recharges for _fireRate seconds of game time, counted down in whole frames.
class Weapon : public eng::Component {
 public:
  eng::Ref<eng::GameObject> _bulletSpawn;
  float _bulletSpeed = 0.0f;
  float _fireRate = 0.0f;
  float _nextShotTime = 0.0f;

  // `transform` is the shooter's; the sign of its x scale says which way the shot goes.
  virtual void Fire(eng::GameObject& transform);

  void Update() override;

  bool CanFire() const { return canFire; }

 protected:
  bool canFire = false;

 private:
  friend void RegisterWeaponTypes(eng::TypeRegistry& registry);
  void SetRate() { _nextShotTime = _fireRate; }
};

}  // namespace game
