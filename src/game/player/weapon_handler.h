#pragma once
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/ref.h"
#include "game/player/weapon.h"

namespace game {

// Holds the weapon that fires; the hero's controller sets it before its first frame.
class WeaponHandler : public eng::DataAsset {
 public:
  eng::Ref<Weapon> currentWeapon;
  std::vector<eng::Ref<Weapon>> _weapons;

  virtual void FireCurrentWeapon(bool isFiring, eng::GameObject& transform);
  void SetCurrentWeapon(Weapon& wpn) { currentWeapon = eng::Ref<Weapon>(&wpn); }
};

// The hero's handler; it fires as the base does.
class GrumbekWeaponHandler : public WeaponHandler {
 public:
  void FireCurrentWeapon(bool isFiring, eng::GameObject& transform) override;
};

}  // namespace game
