/*
 * Runs levels at a chosen difficulty and checks that the objects in them carry the numbers of the
 * settings object in force. Enter builds an engine and puts the difficulty in place between two
 * scene loads, and ForEach then visits the live objects that have a given component and reports
 * how many it met. The parameterised test repeats this for three difficulties; the two tests after
 * it follow one bullet through its pool twice and let a trap kill the hero.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "game/combat/enemy_bullet.h"
#include "game/combat/object_pool.h"
#include "game/core/game_manager.h"
#include "game/enemies/enemy_weapon_laser_rifle.h"
#include "game/enemies/shooter_behaviour.h"
#include "game/level/trap.h"
#include "game/player/character.h"
#include "game/player/player_health_behaviour.h"
#include "support/test_engine.h"

namespace {

using Level = game::DifficultyLevelsController::DifficultyLevels;

// The shipped levels, entered as a run does (the first scene, then the level) at a chosen difficulty.
std::unique_ptr<eng::Engine> Enter(const char* level, Level difficulty) {
  // GameManager::Instance is dereferenced after "Start" has loaded, and the difficulty is written
  // before the second load so that the level's objects come up under it.
  auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT);
  std::string error;
  EXPECT_TRUE(engine->LoadSceneNow("Start", &error)) << error;
  game::GameManager::Instance->_DiffController.currDiffLevel = difficulty;
  EXPECT_TRUE(engine->LoadSceneNow(level, &error)) << error;
  return engine;
}

template <class T, class F>
int ForEach(eng::Engine& engine, F f) {
  // GetComponent is asked once per object, so the count is of objects that have a T. Callers
  // compare it with 0, because expectations inside f pass unnoticed when f is not called.
  int n = 0;
  for (eng::GameObject* o : engine.objects()) {
    if (auto* t = o->GetComponent<T>()) {
      f(*t);
      ++n;
    }
  }
  return n;
}

class DifficultyTest : public ::testing::TestWithParam<Level> {};

TEST_P(DifficultyTest, EveryShooterRifleBulletAndTrapGetsTheNumbersOfTheLevelInForce) {
  for (const char* level : {"enemy_test", "trap_test"}) {
    SCOPED_TRACE(level);
    auto engine = Enter(level, GetParam());
    // 240 frames are four seconds, long enough for shots to be fired before the bullets are
    // inspected.
    testing_support::RunFrames(*engine, 240);  // the enemies shoot
    const game::GameSettings& s = *game::GameManager::Instance->_DiffController._currSettings;
    // The addresses are compared, so two settings objects with equal numbers would still be told
    // apart.
    EXPECT_EQ(&s, GetParam() == Level::easy   ? game::GameManager::Instance->_DiffController._easySettings.get()
                  : GetParam() == Level::hard ? game::GameManager::Instance->_DiffController._hardSettings.get()
                                              : game::GameManager::Instance->_DiffController._normalSettings.get());
    EXPECT_GT(ForEach<game::ShooterBehaviour>(*engine, [&](auto& x) { EXPECT_EQ(x.next_shot_rate, s.enemyShootRate); }), 0);
    EXPECT_GT(ForEach<game::EnemyWeaponLaserRifle>(*engine, [&](auto& x) { EXPECT_EQ(x._bulletSpeed, s.enemyBulletSpeed); }), 0);
    int fired = 0;
    ForEach<game::EnemyBullet>(*engine, [&](game::EnemyBullet& b) {
      // A pooled bullet that has not flown yet is skipped: it gets its damage when it first comes
      // to life.
      if (b.timeLive > 0.0f || b.alive) {
        ++fired;
        EXPECT_EQ(b.damage, s.enemyBulletDamage);
      }
    });
    // Bullets are demanded of enemy_test alone; in trap_test a count of 0 passes.
    if (std::string(level) == "enemy_test") {
      EXPECT_GT(fired, 0);
    }
    const int traps = ForEach<game::Trap>(*engine, [&](game::Trap& t) {
      EXPECT_EQ(t._offRate, s.trapOffRate);
      EXPECT_EQ(t._onRate, s.trapOnRate);
      EXPECT_EQ(t._gettingReadyRate, s.trapGettingReadyRate);
    });
    if (std::string(level) == "trap_test") {
      EXPECT_GT(traps, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, DifficultyTest, ::testing::Values(Level::easy, Level::normal, Level::hard));

TEST(DifficultyTest, ABulletTakenFromThePoolAgainKeepsWhatItGotWhenItFirstCameToLife) {
  auto engine = Enter("enemy_test", Level::hard);
  auto* pool = game::PoolOf<game::EnemyBullet>();
  ASSERT_NE(pool, nullptr);
  testing_support::RunFrames(*engine, 2);
  game::EnemyBullet* bullet = pool->GetItem();
  // The bullet takes its damage in this frame, which is why the check comes after it and not
  // straight after GetItem.
  testing_support::RunFrames(*engine, 1);
  ASSERT_EQ(bullet->damage, game::GameManager::Instance->_DiffController._currSettings->enemyBulletDamage);
  // 7 works as a marker as long as the hard setting's bullet damage is another number.
  bullet->damage = 7;  // as if the numbers had changed since
  pool->ReturnItem(*bullet);
  // GetItem cannot be asked for a particular bullet, so others are drawn and handed back until
  // this one turns up. Returning each before the next draw keeps idleCount steady as the loop's
  // bound.
  for (std::size_t i = 0; i < pool->idleCount(); ++i) {
    game::EnemyBullet* again = pool->GetItem();
    if (again == bullet) break;
    pool->ReturnItem(*again);
  }
  testing_support::RunFrames(*engine, 1);
  EXPECT_EQ(bullet->damage, 7);
}

// trap_test: the hero stands in the path of a trap; the first on phase kills him by shock, once.
TEST(TrapKill, ATrapsLaserKillsTheHeroByElectricShock) {
  auto engine = Enter("trap_test", Level::normal);
  auto* trap = engine->FindObject("Trap")->GetComponent<game::Trap>();
  const auto& hero = *engine->FindObject("Hero")->GetComponent<game::Character>();
  const auto& health = *engine->FindObject("Hero")->GetComponent<game::PlayerHealthBehaviour>();
  int frames = 0;
  // The hero has to be alive before each step that leads to the on phase, so an earlier death
  // fails. The wait ends after 600 frames, ten seconds, if the trap does not switch on.
  while (trap->CurrentState() != game::Trap::TrapState::on && frames++ < 600) {
    EXPECT_FALSE(hero.dead);
    testing_support::RunFrames(*engine, 1);
  }
  testing_support::RunFrames(*engine, 2);
  std::string why;
  engine->system<eng::RenderSystem>()->WriteScreenshot(testing::TempDir() + "trap_firing.png", why);
  EXPECT_TRUE(trap->worked);
  EXPECT_TRUE(hero.dead);
  EXPECT_EQ(health.Health(), 0);
}

}  // namespace
