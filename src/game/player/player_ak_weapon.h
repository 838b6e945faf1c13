#pragma once
#include "engine/render/particle_system.h"
#include "game/core/event.h"
#include "game/player/weapon.h"
#include "game/player/weapon_settings.h"

namespace game {

class Bullet;

// The hero's rifle: a clip of MaxAmmo shots at the weapon's rate. The first fire attempt on an
// empty clip starts the reload, which the reload animation finishes near its end.
class PlayerAKWeapon : public Weapon {
 public:
  using NeedReloadHandler = Handler<>;
  using WeaponFireHandler = Handler<>;

  eng::Ref<eng::ParticleSystem> _effect;
  eng::Ref<WeaponSettings> _weaponSettings;
  int ClipAmmo = 0;
  int MaxAmmo = 0;
  bool isReloading = false;

  void Fire(eng::GameObject& transform) override;
  void Reload();

  void Start() override;
  void OnDestroy() override;

  void SubscribeNeedReload(const NeedReloadHandler& h) { _needReloadHandler.Subscribe(h); }
  void UnsubscribeNeedReload(const NeedReloadHandler& h) { _needReloadHandler.Unsubscribe(h); }
  void SubscribeWeaponFire(const WeaponFireHandler& h) { _weaponFireHandler.Subscribe(h); }
  void UnsubscribeWeaponFire(const WeaponFireHandler& h) { _weaponFireHandler.Unsubscribe(h); }

  const eng::Ref<Bullet>& lastBullet() const { return bullet; }

 private:
  eng::Ref<Bullet> bullet;
  Event<PlayerAKWeapon> _needReloadHandler;
  Event<PlayerAKWeapon> _weaponFireHandler;
};

}  // namespace game
