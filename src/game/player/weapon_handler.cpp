/*
 * Forwards a held trigger to the current weapon; with isFiring false or no weapon set, nothing
 * happens.
 */
#include "game/player/weapon_handler.h"

namespace game {

void WeaponHandler::FireCurrentWeapon(bool isFiring, eng::GameObject& transform) {
  if (isFiring && currentWeapon) currentWeapon->Fire(transform);
}

void GrumbekWeaponHandler::FireCurrentWeapon(bool isFiring, eng::GameObject& transform) {
  WeaponHandler::FireCurrentWeapon(isFiring, transform);
}

}  // namespace game
