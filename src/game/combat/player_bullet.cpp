/*
 * Gives the pooled bullet the hero's side: contacts go to Bullet::Hit with the enemy tag, and an
 * ended bullet returns to its pool.
 */
#include "game/combat/player_bullet.h"

#include "engine/content/project_settings.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "game/combat/object_pool.h"
#include "game/player/health_behavior.h"

namespace game {

void PlayerBullet::Awake() {
  Bullet::Awake();
  enemyTag_ = engine().project().TagIndex("Enemy");
}

void PlayerBullet::DestroyMe() {
  Bullet::DestroyMe();
  // The hero's pool is an ObjectPool of Bullet, and each item type has its own Instance, so asking
  // for PlayerBullet here would not find it.
  if (ObjectPool<Bullet>* pool = PoolOf<Bullet>()) pool->ReturnItem(*this);
}

void PlayerBullet::OnTriggerEnter2D(eng::Collider2D& other) {
  if (other.gameObject().CompareTag(enemyTag_)) _health = other.gameObject().GetComponent<HealthBehavior>();
  Hit(other.gameObject(), enemyTag_, damage);
}

}  // namespace game
