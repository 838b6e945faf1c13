#pragma once
#include "engine/core/data_asset.h"
#include "engine/core/ref.h"
#include "game/player/weapon_handler.h"

namespace game {

// Passes the shoot intent to its handler. The base reads Left Control itself; the hero's system
// takes the intent from its input instead and leaves isFiring as content set it.
class BasicWeaponSystem : public eng::DataAsset {
 public:
  eng::Ref<WeaponHandler> _weaponHandler;
  bool isFiring = false;

  void DoUpdate(eng::GameObject& transform);
};

class GrumbkWeaponSystem : public BasicWeaponSystem {
 public:
  void DoUpdate(eng::GameObject& transform, bool IsFiring);
  // A handler of another kind refuses the asset at load.
  void OnLoaded() override;
};

}  // namespace game
