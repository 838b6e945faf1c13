#include "game/combat/bullet.h"

#include "engine/content/project_settings.h"
#include "engine/core/world.h"
#include "game/combat/effect.h"
#include "game/combat/object_pool.h"
#include "game/player/health_behavior.h"

namespace game {

void Bullet::Awake() { groundTag_ = engine().project().TagIndex("Ground"); }

void Bullet::Shot(eng::Vec2 vel, eng::Vec2 pos) {
  timeLive = 0.0f;
  alive = true;
  transform().SetPosition({pos.x, pos.y, 0.0f});
  if (_rigid) _rigid->SetVelocity(vel);
  // The template faces left: a bullet flying right is its mirror image.
  if (vel.x > 0.0f) transform().localScale = {-1.0f, 1.0f, 1.0f};
  if (vel.x < 0.0f) transform().localScale = {1.0f, 1.0f, 1.0f};
}

void Bullet::FixedUpdate() {
  if (!alive) return;
  timeLive += engine().time().fixedDeltaTime;
  if (timeLive >= timeBeforeDestroy) DestroyMe();
}

void Bullet::DestroyMe() {
  ObjectPool<Effect>* pool = PoolOf<Effect>();
  Effect* effect = pool ? pool->GetItem() : nullptr;
  _effect = effect;
  if (effect != nullptr) {
    effect->MoveTo(transform().position());
    effect->DoEffect();
  }
  alive = false;
  gameObject().SetActive(false);
}

void Bullet::Hit(eng::GameObject& other, int targetTag, int damage) {
  if (other.CompareTag(groundTag_)) {
    DestroyMe();
    return;
  }
  if (!other.CompareTag(targetTag)) return;
  // A target without health still stops the bullet; it just takes no damage.
  if (auto* health = other.GetComponent<HealthBehavior>()) health->TakeDamage(damage);
  DestroyMe();
}

}  // namespace game
