#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/game_settings.h"

namespace game {

class EnemyBullet;
class ShooterBehaviour;
class Trap;
class Weapon;

// Hands the numbers of the difficulty in force to every enemy and trap of the level as each one
// announces itself. Runs before every other component, so its creation step comes first.
class DifficultyController : public eng::Component {
 public:
  static constexpr int kExecutionOrder = -1000;

  eng::Ref<GameSettings> _settings;

  void Awake() override;
  void OnDestroy() override;

  void SetEnemyShooterBehavior(ShooterBehaviour& _shooter);
  void SetEnemyWeapon(Weapon& _weapon);
  void SetEnemyBullet(EnemyBullet& _bullet);
  void SetTrap(Trap& _trap);

 private:
  void Subscribe(bool on);

  bool subscribed_ = false;
};

}  // namespace game
