#include "game/enemies/shooter_behaviour.h"

#include "game/player/player_position.h"
#include "game/player/weapon.h"

namespace game {

// Made when the enemy joins the world, so one switched on later (an ambush) takes no heap call.
void ShooterBehaviour::Prepare() {
  ownSystem_ = std::make_unique<BasicEnemyWeaponSystem>();
  ownHandler_ = std::make_unique<WeaponHandler>();
}

void ShooterBehaviour::Start() {
  _weaponSystem = ownSystem_.get();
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
