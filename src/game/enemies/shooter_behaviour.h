#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/event.h"
#include "game/enemies/basic_enemy_weapon_system.h"
#include "game/player/weapon_handler.h"

namespace game {

// An enemy's trigger finger: turns the body toward the hero and passes the trigger to the rifle on
// its own object, through a weapon system and handler of its own.
class ShooterBehaviour : public eng::Component {
 public:
  using InitHandler = Handler<ShooterBehaviour&>;

  static void SubscribeInit(const InitHandler& h) { _initHandler.Subscribe(h); }
  static void UnsubscribeInit(const InitHandler& h) { _initHandler.Unsubscribe(h); }

  eng::Ref<BasicEnemyWeaponSystem> _weaponSystem;
  eng::Ref<eng::GameObject> _transform;
  float next_shot_rate = 0.0f;
  float next_shot_time = 0.0f;

  void Prepare() override;
  void Start() override;

  void RotateToPlayer();
  virtual void DoFire(bool IsFire);

 private:
  static inline Event<ShooterBehaviour, ShooterBehaviour&> _initHandler;
  // What _weaponSystem and its handler point at; they live as long as the shooter.
  std::unique_ptr<BasicEnemyWeaponSystem> ownSystem_;
  std::unique_ptr<WeaponHandler> ownHandler_;
};

}  // namespace game
