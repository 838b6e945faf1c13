#pragma once
#include "game/combat/bullet.h"

namespace game {

class HealthBehavior;

// The hero's bullet: hurts what is tagged "Enemy".
class PlayerBullet : public Bullet {
 public:
  void DestroyMe() override;
  void Awake() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

 private:
  friend void RegisterCombatTypes(eng::TypeRegistry& registry);
  eng::Ref<HealthBehavior> _health;
  int damage = 0;
  int enemyTag_ = -1;
};

}  // namespace game
