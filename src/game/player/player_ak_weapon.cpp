/*
 * Fires pooled bullets while the clip lasts, then asks for a reload and waits. The request goes
 * out through an event, and the refill comes back through the animation system's finish-reload
 * event, which Start subscribes to.
 */
#include "game/player/player_ak_weapon.h"

#include <algorithm>

#include "game/combat/bullet.h"
#include "game/combat/object_pool.h"
#include "game/player/player_animation_system.h"

namespace game {

void PlayerAKWeapon::Start() {
  ClipAmmo = MaxAmmo;
  PlayerAnimationSystem::SubscribeFinishReload(
      PlayerAnimationSystem::FinishReloadHandler::Of<&PlayerAKWeapon::Reload>(this));
}

// A gone rifle is passed over anyway; taking it out keeps the static list from growing per level.
void PlayerAKWeapon::OnDestroy() {
  PlayerAnimationSystem::UnsubscribeFinishReload(
      PlayerAnimationSystem::FinishReloadHandler::Of<&PlayerAKWeapon::Reload>(this));
}

void PlayerAKWeapon::Fire(eng::GameObject& transform) {
  // isReloading is set along with the request, so holding fire on an empty clip asks once and then
  // stops at the check below until Reload runs.
  if (ClipAmmo == 0 && !isReloading) {
    _needReloadHandler.Raise();
    isReloading = true;
  }
  if (!canFire || isReloading) return;
  canFire = false;
  _nextShotTime = _fireRate;
  ObjectPool<Bullet>* pool = PoolOf<Bullet>();
  // Without a pool or a bullet the projectile is skipped, but the shot still raises its event,
  // plays the effect and costs a round.
  Bullet* shot = pool != nullptr ? pool->GetItem() : nullptr;
  bullet = shot;
  if (shot != nullptr) {
    // The sign of the x scale gives the direction: at -1 with a bullet speed of 20, the velocity
    // is -20.
    const eng::Vec2 velocity{transform.localScale.x < 0.0f ? -_bulletSpeed : _bulletSpeed, 0.0f};
    const eng::Vec3 muzzle = _bulletSpawn ? _bulletSpawn->position() : gameObject().position();
    shot->Shot(velocity, {muzzle.x, muzzle.y});
  }
  _weaponFireHandler.Raise();
  if (_effect) _effect->Play();
  ClipAmmo = std::clamp(ClipAmmo - 1, 0, MaxAmmo);
}

// The finish signal can repeat during the animation's last tenth, and each repeat fills the clip
// again.
void PlayerAKWeapon::Reload() {
  isReloading = false;
  ClipAmmo = MaxAmmo;
}

}  // namespace game
