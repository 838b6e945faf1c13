#pragma once
#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "game/core/event.h"
#include "game/player/health_behavior.h"

namespace game {

// An enemy's health: a hit that leaves it alive plays the hurt reaction, the killing hit announces
// the death once; a dead enemy takes no more damage. Its state machine notices the death itself.
class EnemyHealthBehavior : public HealthBehavior {
 public:
  using GettingDamageHandler = Handler<>;
  using DeathHandler = Handler<>;
  using StaticDeathHandler = Handler<>;

  void SubscribeGettingDamage(const GettingDamageHandler& h) { _gettingDamageHandler.Subscribe(h); }
  void UnsubscribeGettingDamage(const GettingDamageHandler& h) { _gettingDamageHandler.Unsubscribe(h); }
  void SubscribeDeath(const DeathHandler& h) { _deathHandler.Subscribe(h); }
  void UnsubscribeDeath(const DeathHandler& h) { _deathHandler.Unsubscribe(h); }
  static void SubscribeDeathStatic(const StaticDeathHandler& h) { _deathHandlerStatic.Subscribe(h); }
  static void UnsubscribeDeathStatic(const StaticDeathHandler& h) { _deathHandlerStatic.Unsubscribe(h); }

  int hitId = eng::Animator::StringToHash("hit");
  eng::Ref<eng::Animator> _anim;

  void TakeDamage(int damage) override;

 private:
  Event<EnemyHealthBehavior> _gettingDamageHandler;
  Event<EnemyHealthBehavior> _deathHandler;
  // Any enemy's death, right after that enemy's own.
  static inline Event<EnemyHealthBehavior> _deathHandlerStatic;
};

}  // namespace game
