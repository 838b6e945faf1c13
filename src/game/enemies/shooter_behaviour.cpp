#include "game/enemies/shooter_behaviour.h"

#include "game/player/player_position.h"
#include "game/player/weapon.h"

namespace game {

void ShooterBehaviour::Start() {
  ownSystem_ = std::make_unique<BasicEnemyWeaponSystem>();
  _weaponSystem = ownSystem_.get();
  ownHandler_ = std::make_unique<WeaponHandler>();
  _weaponSystem->_weaponHandler = ownHandler_.get();
  if (auto* rifle = GetComponent<Weapon>()) ownHandler_->SetCurrentWeapon(*rifle);
  _initHandler.Raise(*this);
}

// Artwork faces right at +1; a hero at exactly our x counts as to the right.
void ShooterBehaviour::RotateToPlayer() {
  _transform->localScale = {_transform->position().x > PlayerPosition::position.x ? -1.0f : 1.0f, 1.0f, 1.0f};
}

void ShooterBehaviour::DoFire(bool IsFire) { _weaponSystem->_weaponHandler->FireCurrentWeapon(IsFire, *_transform); }

}  // namespace game
