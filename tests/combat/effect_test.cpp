/*
 * Plays pooled effects and counts the physics steps until they are back in their pool, for plain,
 * restarted and paused runs. A test adds its pools, runs one frame to fill them, takes an effect,
 * sets its lifetime and starts it with DoEffect. The way back shows in the pool's idle count and
 * in the effect's alive flag.
 */
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "game/combat/effect_kinds.h"

namespace combat_test {
namespace {

class EffectTest : public CombatTest {
 protected:
  // Takes an effect from the pool, plays it with the given lifetime and reports after how many
  // physics steps it was back in its pool.
  template <class Pool>
  int StepsUntilBack(Pool& pool, float lifetime) {
    auto* effect = pool.GetItem();
    effect->timeBeforeDestroy = lifetime;
    effect->DoEffect();
    // Read after the effect was taken, so its return shows as exactly one more. The loop gives up
    // after 100 steps, 2 s of game time, and the -1 then fails the caller's comparison.
    const std::size_t idle = pool.idleCount();
    for (int step = 1; step <= 100; ++step) {
      Frames(1);
      if (pool.idleCount() == idle + 1) {
        EXPECT_FALSE(effect->gameObject().activeInHierarchy());
        return step;
      }
    }
    return -1;
  }
};

TEST_F(EffectTest, EachKindPlaysItsLifetimeInPhysicsStepsAndGoesBackToItsOwnPool) {
  auto& hit = AddPool<game::PlayerBulletHitEffectPool>("templates/BulletHitEffect.json", 1);
  auto& spawn = AddPool<game::Health1SpawnPool>("templates/ItemSpawnEffect.json", 1);
  auto& taken = AddPool<game::ItemTakenEffectPool>("templates/TakeItemEffect.json", 1);
  auto& explode = AddPool<game::ExplodeEffectPool>("templates/ExplodeEffect.json", 1);
  Frames(1);
  // 0.09 s ends at the fifth step of 0.02 s; a lifetime of 0 or less at the first.
  for (float lifetime : {0.09f, 0.0f, -1.0f}) {
    SCOPED_TRACE(lifetime);
    // 0.09 / 0.02 = 4.5, so the fifth step is the first to reach the lifetime.
    const int steps = lifetime > 0.0f ? 5 : 1;
    EXPECT_EQ(StepsUntilBack(hit, lifetime), steps);
    EXPECT_EQ(StepsUntilBack(spawn, lifetime), steps);
    EXPECT_EQ(StepsUntilBack(taken, lifetime), steps);
    EXPECT_EQ(StepsUntilBack(explode, lifetime), steps);
  }
  // Taking an effect from the pool does not start it; it stays not alive until DoEffect.
  EXPECT_FALSE(hit.GetItem()->alive);
}

TEST_F(EffectTest, ARestartedEffectEndsItsLifetimeAfterTheLatestStartAndReplaysItsEmitter) {
  auto& pool = AddPool<game::PlayerBulletHitEffectPool>("templates/BulletHitEffect.json", 1);
  Frames(1);
  game::Effect* effect = pool.GetItem();
  effect->timeBeforeDestroy = 0.09f;
  effect->DoEffect();
  Frames(3);
  ASSERT_TRUE(effect->_effect);
  const float before = effect->_effect->time();
  effect->DoEffect();
  EXPECT_LT(effect->_effect->time(), before) << "the emitter starts over";
  // Three steps before the restart and four after make seven, more than the five a single start
  // would last. The effect is still alive only because the restart set its time back.
  Frames(4);
  EXPECT_TRUE(effect->alive);
  Frames(1);
  EXPECT_FALSE(effect->alive);
  EXPECT_EQ(pool.idleCount(), 1u);
}

TEST_F(EffectTest, AnEffectStandsStillWhileTheGameIsPaused) {
  auto& pool = AddPool<game::PlayerBulletHitEffectPool>("templates/BulletHitEffect.json", 1);
  Frames(1);
  game::Effect* effect = pool.GetItem();
  effect->timeBeforeDestroy = 0.03f;
  effect->DoEffect();
  engine().time().timeScale = 0.0f;
  // Twenty frames would be 0.4 s at normal speed, far beyond the lifetime of 0.03 s. Once time
  // runs again, two steps (0.04 s) are enough to end it.
  Frames(20);
  EXPECT_TRUE(effect->alive);
  EXPECT_FLOAT_EQ(effect->timeAlive, 0.0f);
  engine().time().timeScale = 1.0f;
  Frames(2);
  EXPECT_FALSE(effect->alive);
}

}  // namespace
}  // namespace combat_test
