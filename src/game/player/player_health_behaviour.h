#pragma once
#include "game/core/event.h"
#include "game/player/health_behavior.h"

namespace game {

class Collectibles;

// The hero's health, 0..100: damage, healing from boxes, death at 0, and immunity once the level
// is won. Every change is announced with the new value.
class PlayerHealthBehaviour : public HealthBehavior {
 public:
  using HealhStatusHandler = Handler<int>;
  using GettingDamageHandler = Handler<>;
  using DeathHandler = Handler<>;

  static constexpr int kMaxHealth = 100;

  bool Immortal = false;

  void TakeDamage(int damage) override;
  // The box pick-up's handler: heals by the box's value, dead or immortal alike.
  void TakeHeath(Collectibles& item);
  // The level-won handler.
  void SetImmortal() { Immortal = true; }

  void Awake() override;
  void OnDestroy() override;

  static void SubscribeHealhStatus(const HealhStatusHandler& h) { _healhStatusHandler.Subscribe(h); }
  static void UnsubscribeHealhStatus(const HealhStatusHandler& h) { _healhStatusHandler.Unsubscribe(h); }
  static void SubscribeGettingDamage(const GettingDamageHandler& h) { _gettingDamageHandler.Subscribe(h); }
  static void UnsubscribeGettingDamage(const GettingDamageHandler& h) { _gettingDamageHandler.Unsubscribe(h); }
  static void SubscribeDeath(const DeathHandler& h) { _deathHandler.Subscribe(h); }
  static void UnsubscribeDeath(const DeathHandler& h) { _deathHandler.Unsubscribe(h); }

 private:
  void SetClamped(int value);

  static inline Event<PlayerHealthBehaviour, int> _healhStatusHandler;
  static inline Event<PlayerHealthBehaviour> _gettingDamageHandler;
  static inline Event<PlayerHealthBehaviour> _deathHandler;
};

}  // namespace game
