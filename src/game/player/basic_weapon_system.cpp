/*
 * Hands the fire intent to the weapon handler every frame, pressed or not, so the handler also
 * learns of a release. Without a handler, nothing is fired.
 */
#include "game/player/basic_weapon_system.h"

#include "engine/content/content_error.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace game {

void BasicWeaponSystem::DoUpdate(eng::GameObject& transform) {
  // With no input system the intent is simply false.
  const eng::Input* input = transform.engine().system<eng::Input>();
  isFiring = input != nullptr && input->GetKey(eng::Key::LeftCtrl);
  if (_weaponHandler) _weaponHandler->FireCurrentWeapon(isFiring, transform);
}

void GrumbkWeaponSystem::DoUpdate(eng::GameObject& transform, bool IsFiring) {
  if (_weaponHandler) _weaponHandler->FireCurrentWeapon(IsFiring, transform);
}

void GrumbkWeaponSystem::OnLoaded() {
  // An unset handler passes; only one of the wrong kind throws.
  if (_weaponHandler && _weaponHandler.As<GrumbekWeaponHandler>().empty()) {
    throw eng::ContentError(assetPath(), "", "_weaponHandler", "the hero's weapon system needs a GrumbekWeaponHandler");
  }
}

}  // namespace game
