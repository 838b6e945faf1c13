/*
 * Picks the settings of the chosen difficulty in Awake and subscribes to the init events of
 * shooters, laser rifles, enemy bullets and traps. Each event then runs the matching Set method,
 * which copies numbers from _settings into the object that raised it. The subscription has to come
 * before those events, since a raise reaches just the handlers listed at that moment.
 */
#include "game/core/difficulty_controller.h"

#include "game/core/game_manager.h"
#include "game/combat/enemy_bullet.h"
#include "game/enemies/enemy_weapon_laser_rifle.h"
#include "game/enemies/shooter_behaviour.h"
#include "game/level/trap.h"

namespace game {


// The difficulty is read once per level scene: a change during the level takes effect with the next.
void DifficultyController::Awake() {
  // A level run without the game's first scene has no difficulty: everything keeps its own numbers.
  if (!GameManager::Instance) return;
  DifficultyLevelsController& levels = GameManager::Instance->_DiffController;
  // This fills _currSettings from the chosen level, so it has to run before the next line reads
  // it.
  levels.SetGameSettings();
  _settings = levels._currSettings;
  Subscribe(true);
}

void DifficultyController::OnDestroy() {
  // Awake may have returned early without subscribing, and then there is nothing to undo.
  if (subscribed_) Subscribe(false);
}

void DifficultyController::Subscribe(bool on) {
  using D = DifficultyController;
  // Handlers are equal by target and method, so the ones built for the second call match those
  // stored by the first.
  const auto shooter = ShooterBehaviour::InitHandler::Of<&D::SetEnemyShooterBehavior>(this);
  const auto weapon = EnemyWeaponLaserRifle::InitHandler::Of<&D::SetEnemyWeapon>(this);
  const auto bullet = EnemyBullet::InitHandler::Of<&D::SetEnemyBullet>(this);
  const auto trap = Trap::InitHandler::Of<&D::SetTrap>(this);
  if (on) {
    ShooterBehaviour::SubscribeInit(shooter);
    EnemyWeaponLaserRifle::SubscribeInit(weapon);
    EnemyBullet::SubscribeInit(bullet);
    Trap::SubscribeInit(trap);
  } else {
    ShooterBehaviour::UnsubscribeInit(shooter);
    EnemyWeaponLaserRifle::UnsubscribeInit(weapon);
    EnemyBullet::UnsubscribeInit(bullet);
    Trap::UnsubscribeInit(trap);
  }
  subscribed_ = on;
}

void DifficultyController::SetEnemyShooterBehavior(ShooterBehaviour& _shooter) {
  _shooter.next_shot_rate = _settings->enemyShootRate;
}

void DifficultyController::SetEnemyWeapon(Weapon& _weapon) { _weapon._bulletSpeed = _settings->enemyBulletSpeed; }

// Each clone raises its event once, so a bullet reused from the pool keeps the damage it was given
// then.
void DifficultyController::SetEnemyBullet(EnemyBullet& _bullet) { _bullet.damage = _settings->enemyBulletDamage; }

void DifficultyController::SetTrap(Trap& _trap) {
  _trap._onRate = _settings->trapOnRate;
  _trap._offRate = _settings->trapOffRate;
  _trap._gettingReadyRate = _settings->trapGettingReadyRate;
}

}  // namespace game
