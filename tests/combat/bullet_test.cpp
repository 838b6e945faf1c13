/*
 * Fires hero and enemy bullets from pools of two shipped clones and checks what they hit, when
 * they expire, how a shot places them and when the init event comes. The fixture fills the pools
 * in one frame; Fire then takes a clone and shoots it, and the tests advance the engine by whole
 * physics steps. Pools and effects carry over within a test, so a loop must return its bullet and
 * let the hit effect run out before its next round.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "combat_fixture.h"
#include "game/combat/enemy_bullet.h"

namespace combat_test {
namespace {

constexpr float kSpeed = 5.0f;
constexpr float kTargetX = 0.6f;

class BulletTest : public CombatTest {
 protected:
  // The base call comes first because it creates the engine the pools are added to. The single
  // frame lets the pools fill, so later shots take waiting clones instead of making extra ones.
  void SetUp() override {
    CombatTest::SetUp();
    AddStandardPools();
    Frames(1);
  }
  template <class T>
  T& Fire(float vx = kSpeed, eng::Vec2 from = {0.0f, 0.0f}) {
    auto* bullet = game::PoolOf<T>()->GetItem();
    bullet->Shot({vx, 0.0f}, from);
    return *bullet;
  }
};

// Tag and layer are separate so that a row can split them: an "Untagged" target on the Enemy layer
// is flown through although the layer alone would fit.
struct HitCase {
  bool enemyBullet;
  const char* tag;
  const char* layer;
  bool withHealth;
  bool ends;
};

TEST_F(BulletTest, BulletsHurtAndStopOnTheOtherSideStopAtGroundAndFlyThroughTheRest) {
  const HitCase cases[] = {
      {false, "Enemy", "Enemy", true, true},
      {false, "Enemy", "Enemy", false, true},  // no health: ends, nothing to hurt
      {false, "Ground", "Ground", false, true},
      {false, "Player", "Player", true, false},  // the hero's own bullets pass him
      {false, "Untagged", "Enemy", true, false},
      {true, "Player", "Player", true, true},
      {true, "Player", "PlayerAirborn", false, true},
      {true, "Ground", "Ground", false, true},
      {true, "Enemy", "Enemy", true, false},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(std::string(c.enemyBullet ? "enemy bullet at " : "hero bullet at ") + c.tag + " on " + c.layer +
                 (c.withHealth ? " with health" : " without health"));
    eng::GameObject& target = Target("Target", kTargetX, c.tag, c.layer);
    RecordingHealth* health = c.withHealth ? &target.AddComponent<RecordingHealth>() : nullptr;
    game::Bullet& bullet = c.enemyBullet ? static_cast<game::Bullet&>(Fire<game::EnemyBullet>())
                                         : static_cast<game::Bullet&>(Fire<game::Bullet>());
    // Set after the shot but before the first frame, so it is in place when the bullet hits. 7
    // differs from the 25 expected of the hero's template, which shows whose value reached the
    // health.
    if (c.enemyBullet) static_cast<game::EnemyBullet&>(bullet).damage = 7;
    // Up to 0.6 s: well past the target, short of the lifetime.
    for (int step = 0; step < 30 && bullet.alive; ++step) Frames(1);
    EXPECT_EQ(!bullet.alive, c.ends);
    EXPECT_EQ(!bullet.gameObject().activeInHierarchy(), c.ends);
    if (c.ends) {
      eng::GameObject* effect = FirstActive("BulletHitEffect");
      ASSERT_NE(effect, nullptr) << "a hit effect plays where the bullet ended";
      // The box is 0.2 wide, so its near face lies at 0.6 - 0.1 = 0.5. The tolerance of 0.15 is
      // wider than one step of flight, 5 * 0.02 = 0.1.
      EXPECT_NEAR(effect->position().x, kTargetX - 0.1f, 0.15f);
    } else {
      // Thirty steps of 0.1 carry a bullet that is not stopped to about 3.0, well beyond the 1.1
      // asked for here.
      EXPECT_GT(bullet.gameObject().position().x, kTargetX + 0.5f);
    }
    if (health != nullptr) {
      const bool hurt = c.ends;
      ASSERT_EQ(health->hits.size(), hurt ? 1u : 0u);
      if (hurt) {
        EXPECT_EQ(health->hits[0], c.enemyBullet ? 7 : 25) << "the template's damage, or the one set on the bullet";
        EXPECT_FALSE(health->effectPlayingAtHit) << "damage comes before the hit effect";
      }
    }
    // The old target would stand in the next row's line of fire, and a bullet still flying has to
    // go back to its pool of two by hand.
    engine().Destroy(target);
    if (bullet.alive) bullet.DestroyMe();
    Frames(30);  // the effects run out
  }
}

TEST_F(BulletTest, ABulletEndsAtTheEndOfItsLifetimeWithItsEffectAtItsLastPosition) {
  // 0.29 s ends at the fifteenth step of 0.02 s.
  for (float lifetime : {0.29f, 0.0f, -1.0f}) {
    SCOPED_TRACE(lifetime);
    game::Bullet& bullet = Fire<game::Bullet>();
    bullet.timeBeforeDestroy = lifetime;
    const int steps = lifetime > 0.0f ? 15 : 1;
    // For lifetimes of 0 and -1 this is Frames(0): the bullet is still alive right after the shot
    // and ends in its first step.
    Frames(steps - 1);
    EXPECT_TRUE(bullet.alive);
    Frames(1);
    EXPECT_FALSE(bullet.alive);
    EXPECT_FALSE(bullet.gameObject().activeInHierarchy());
    eng::GameObject* effect = FirstActive("BulletHitEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(effect->position().x, bullet.gameObject().position().x, 1e-4f);
    // Fifteen steps give 1.5 and one step gives 0.1; the tolerance leaves room for one step more
    // or less.
    EXPECT_NEAR(effect->position().x, kSpeed * kStep * static_cast<float>(steps), 0.11f);
    EXPECT_EQ(game::PoolOf<game::Bullet>()->idleCount(), 2u) << "back in its pool";
    Frames(30);
  }
}

TEST_F(BulletTest, ShotPlacesTheBulletAtDepthZeroAndMirrorsItByItsDirection) {
  game::Bullet& bullet = Fire<game::Bullet>(kSpeed, {1.0f, 2.0f});
  EXPECT_EQ(bullet.gameObject().position().z, 0.0f);
  EXPECT_EQ(bullet.gameObject().position().x, 1.0f);
  EXPECT_EQ(bullet.gameObject().localScale.x, -1.0f) << "flying right mirrors the template";
  bullet.Shot({0.0f, kSpeed}, {0.0f, 0.0f});
  EXPECT_EQ(bullet.gameObject().localScale.x, -1.0f) << "no horizontal speed keeps the last mirror";
  bullet.Shot({-kSpeed, 0.0f}, {0.0f, 0.0f});
  EXPECT_EQ(bullet.gameObject().localScale.x, 1.0f);
  Frames(5);
  // The last shot started from the origin, so five steps of -0.1 end at -0.5 whatever the two
  // earlier shots did.
  EXPECT_NEAR(bullet.gameObject().position().x, -kSpeed * 5 * kStep, 1e-3f);
}

// Counts the enemy bullets' init events.
class InitCounter : public eng::Component {
 public:
  int raised = 0;
  void OnInit(game::EnemyBullet& b) {
    ++raised;
    b.damage = 42;
  }
  game::EnemyBullet::InitHandler Handler() { return game::EnemyBullet::InitHandler::Of<&InitCounter::OnInit>(this); }
};

TEST_F(BulletTest, AnEnemyBulletRaisesItsInitEventOnceForEachCloneBeforeItsFirstFrame) {
  auto& counter = engine().CreateObject("Counter").AddComponent<InitCounter>();
  game::EnemyBullet::SubscribeInit(counter.Handler());
  game::EnemyBullet& first = Fire<game::EnemyBullet>();
  EXPECT_EQ(counter.raised, 0);
  Frames(1);
  EXPECT_EQ(counter.raised, 1);
  EXPECT_EQ(first.damage, 42);
  first.DestroyMe();
  first.damage = 0;
  // The first clone went to the back of the queue, so this takes the one that has not been used
  // yet and the count rises to 2. The two shots further down get the same two clones again.
  game::EnemyBullet& second = Fire<game::EnemyBullet>();
  Frames(1);
  EXPECT_EQ(counter.raised, 2) << "the pool's other clone";
  second.DestroyMe();
  Fire<game::EnemyBullet>();
  Fire<game::EnemyBullet>();
  Frames(1);
  EXPECT_EQ(counter.raised, 2) << "reused clones stay quiet";
  game::EnemyBullet::UnsubscribeInit(counter.Handler());
}

}  // namespace
}  // namespace combat_test
