#pragma once
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "game/combat/bullet.h"
#include "game/core/event.h"
#include "game/player/weapon.h"
#include "game/player/weapon_settings.h"

namespace game {

// An enemy's rifle: one level shot per pull toward the side the body faces, no faster than its
// fire rate.
class EnemyWeaponLaserRifle : public Weapon {
 public:
  using WeaponFireHandler = Handler<>;
  using InitHandler = Handler<Weapon&>;

  static void SubscribeInit(const InitHandler& h) { _initHandler.Subscribe(h); }
  static void UnsubscribeInit(const InitHandler& h) { _initHandler.Unsubscribe(h); }
  void SubscribeWeaponFire(const WeaponFireHandler& h) { _weaponFireHandler.Subscribe(h); }
  void UnsubscribeWeaponFire(const WeaponFireHandler& h) { _weaponFireHandler.Unsubscribe(h); }

  eng::Ref<eng::ParticleSystem> _effect;
  eng::Ref<Bullet> bullet;

  void Start() override;
  void Fire(eng::GameObject& transform) override;

 private:
  Event<EnemyWeaponLaserRifle> _weaponFireHandler;
  static inline Event<EnemyWeaponLaserRifle, Weapon&> _initHandler;
};

// The enemy rifle's settings as content; they add nothing to a weapon's.
class EnemyWeaponSettings : public WeaponSettings {};

}  // namespace game
