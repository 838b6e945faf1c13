#pragma once
#include "game/combat/bullet.h"
#include "game/core/event.h"

namespace game {

class HealthBehavior;

// An enemy rifle's bullet: hurts what is tagged "Player". Its damage is set by whoever hears the
// init event, which each clone raises once, before its first frame.
class EnemyBullet : public Bullet {
 public:
  using InitHandler = Handler<EnemyBullet&>;

  int damage = 0;

  void DestroyMe() override;
  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  static void SubscribeInit(const InitHandler& h) { _initHandler.Subscribe(h); }
  static void UnsubscribeInit(const InitHandler& h) { _initHandler.Unsubscribe(h); }

 private:
  eng::Ref<HealthBehavior> _health;
  int playerTag_ = -1;
  static inline Event<EnemyBullet, EnemyBullet&> _initHandler;
};

}  // namespace game
