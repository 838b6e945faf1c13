#include "game/enemies/enemy_weapon_laser_rifle.h"

#include "game/combat/enemy_bullet.h"
#include "game/combat/object_pool.h"

namespace game {

void EnemyWeaponLaserRifle::Start() { _initHandler.Raise(*this); }

void EnemyWeaponLaserRifle::Fire(eng::GameObject& transform) {
  if (!canFire) return;
  canFire = false;
  _nextShotTime = _fireRate;
  ObjectPool<EnemyBullet>* pool = PoolOf<EnemyBullet>();
  EnemyBullet* shot = pool ? pool->GetItem() : nullptr;
  bullet = shot;
  // A body mirrored to the left shoots left; a scale of exactly 0 counts as right.
  const float vx = transform.localScale.x < 0.0f ? -_bulletSpeed : _bulletSpeed;
  if (shot) shot->Shot({vx, 0.0f}, _bulletSpawn->position().xy());
  _weaponFireHandler.Raise();
  if (_effect) {
    // Restarted from its beginning even while the last one still plays.
    _effect->Stop(true, false);
    _effect->Play();
  }
}

}  // namespace game
