/*
 * Gives the pooled bullet its enemy side: it raises the init event so that a listener can set its
 * damage, and turns trigger contacts into Bullet::Hit. Both Hit and the base class's timer end in
 * the virtual DestroyMe, which here also returns the bullet to its pool.
 */
#include "game/combat/enemy_bullet.h"

#include "engine/content/project_settings.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "game/combat/object_pool.h"
#include "game/player/health_behavior.h"

namespace game {

void EnemyBullet::Awake() {
  // The base call looks up the ground tag that Hit compares against.
  Bullet::Awake();
  playerTag_ = engine().project().TagIndex("Player");
}

void EnemyBullet::Start() { _initHandler.Raise(*this); }

void EnemyBullet::DestroyMe() {
  Bullet::DestroyMe();
  if (ObjectPool<EnemyBullet>* pool = PoolOf<EnemyBullet>()) pool->ReturnItem(*this);
}

void EnemyBullet::OnTriggerEnter2D(eng::Collider2D& other) {
  if (other.gameObject().CompareTag(playerTag_)) _health = other.gameObject().GetComponent<HealthBehavior>();
  Hit(other.gameObject(), playerTag_, damage);
}

}  // namespace game
