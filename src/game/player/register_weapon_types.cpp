/*
 * Registers the weapon components and assets by name, each base before the type derived from it.
 * The rifle's own entry adds only what Weapon does not already bind, such as its clip and effect.
 */
#include "engine/content/type_builder.h"
#include "engine/core/type_registry.h"
#include "game/player/basic_weapon_system.h"
#include "game/player/player_ak_weapon.h"
#include "game/player/register_types.h"
#include "game/player/weapon_settings.h"

namespace game {

void RegisterWeaponTypes(eng::TypeRegistry& registry) {
  // `canFire` is protected; this function is the weapon's friend.
  registry.Component<Weapon>("Weapon")
      .Field("canFire", &Weapon::canFire)
      .Field("_bulletSpawn", &Weapon::_bulletSpawn)
      .Field("_bulletSpeed", &Weapon::_bulletSpeed)
      .Field("_fireRate", &Weapon::_fireRate)
      .Field("_nextShotTime", &Weapon::_nextShotTime);
  registry.Asset<WeaponSettings>("WeaponSettings").Field("shoot", &WeaponSettings::shoot);
  // Start copies MaxAmmo into ClipAmmo, so with MaxAmmo at 30 the first clip holds 30 whatever
  // ClipAmmo was before. The last bullet and the two events exist only at run time and are not
  // bound.
  registry.Component<PlayerAKWeapon>("PlayerAKWeapon")
      .Base<Weapon>()
      .Field("_effect", &PlayerAKWeapon::_effect)
      .Field("_weaponSettings", &PlayerAKWeapon::_weaponSettings)
      .Field("ClipAmmo", &PlayerAKWeapon::ClipAmmo)
      .Field("MaxAmmo", &PlayerAKWeapon::MaxAmmo)
      .Field("isReloading", &PlayerAKWeapon::isReloading);
  registry.Asset<WeaponHandler>("WeaponHandler")
      .Field("currentWeapon", &WeaponHandler::currentWeapon)
      .Field("_weapons", &WeaponHandler::_weapons);
  // Adds no fields to WeaponHandler, but has a name of its own so that it can be told apart from
  // its base.
  registry.Asset<GrumbekWeaponHandler>("GrumbekWeaponHandler").Base<WeaponHandler>();
  registry.Asset<BasicWeaponSystem>("BasicWeaponSystem")
      .Field("_weaponHandler", &BasicWeaponSystem::_weaponHandler)
      .Field("isFiring", &BasicWeaponSystem::isFiring);
  // This name is spelled "Grumbk" and the handler's "Grumbek"; a lookup by name must keep the two
  // spellings apart.
  registry.Asset<GrumbkWeaponSystem>("GrumbkWeaponSystem").Base<BasicWeaponSystem>();
}

}  // namespace game
