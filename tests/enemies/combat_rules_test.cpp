/*
 * Checks the fighting rules of the shipped trooper: what damage does to its health, when and where
 * its rifle shoots, and how far it sees. The fixture builds the trooper from its template and
 * subscribes a listening component to the health and rifle events. Tests call TakeDamage, Fire or
 * Test directly and compare the result with what the listener counted. The hero's position and the
 * static death event are shared by the whole process, so TearDown clears both.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/content/asset_store.h"
#include "engine/core/engine.h"
#include "engine/render/particle_system.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/combat/enemy_bullet.h"
#include "game/combat/pools.h"
#include "game/enemies/condition_behaviours.h"
#include "game/enemies/enemy_health_behavior.h"
#include "game/enemies/enemy_weapon_laser_rifle.h"
#include "game/enemies/patrol_behaviour.h"
#include "game/player/player_position.h"
#include "support/test_engine.h"

namespace {

using game::EnemyHealthBehavior;
using game::EnemyWeaponLaserRifle;

// Notes the events of an enemy's health and rifle, and what the rifle had done when it fired.
class Ear : public eng::Component {
 public:
  int hurts = 0, deaths = 0, statics = 0, shots = 0;
  bool bulletFlewAtShot = false, effectPlayingAtShot = false;
  EnemyWeaponLaserRifle* rifle = nullptr;
  void Hurt() { ++hurts; }
  void Died() { ++deaths; }
  void AnyDied() { ++statics; }
  // Runs inside Fire, so the two flags keep the state of bullet and muzzle at the moment of the
  // announcement, which could not be told once Fire has returned.
  void Shot() {
    ++shots;
    bulletFlewAtShot = rifle->bullet && rifle->bullet->alive;
    effectPlayingAtShot = rifle->_effect->isPlaying();
  }
};

// The shipped trooper with an enemy bullet pool, in the game's content.
class CombatRules : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT);
    auto& pool = engine->CreateObject("Pools").AddComponent<game::EnemyBulletPool>();
    pool.size = 2;
    pool.templateObject = engine->assets().Template("templates/EnemyBullet.json");
    trooper = &engine->Instantiate(engine->assets().Template("templates/EnemyTrooper.json"));
    health = trooper->GetComponent<EnemyHealthBehavior>();
    rifle = trooper->GetComponent<EnemyWeaponLaserRifle>();
    ear = &engine->CreateObject("ear").AddComponent<Ear>();
    ear->rifle = rifle;
    health->SubscribeGettingDamage(EnemyHealthBehavior::GettingDamageHandler::Of<&Ear::Hurt>(ear));
    health->SubscribeDeath(EnemyHealthBehavior::DeathHandler::Of<&Ear::Died>(ear));
    // This subscription belongs to the class and not to the trooper, so it would outlive the
    // engine and leave a handler pointing at a destroyed Ear. TearDown has to take it off while
    // ear is still valid.
    EnemyHealthBehavior::SubscribeDeathStatic(EnemyHealthBehavior::StaticDeathHandler::Of<&Ear::AnyDied>(ear));
    rifle->SubscribeWeaponFire(EnemyWeaponLaserRifle::WeaponFireHandler::Of<&Ear::Shot>(ear));
    game::PlayerPosition::position = {50.0f, 0.0f, 0.0f};  // far away: the trooper only patrols
    testing_support::RunFrames(*engine, 2);
  }
  void TearDown() override {
    EnemyHealthBehavior::UnsubscribeDeathStatic(EnemyHealthBehavior::StaticDeathHandler::Of<&Ear::AnyDied>(ear));
    game::PlayerPosition::position = {};
  }
  bool HitSet() const { return health->_anim->GetBool(health->hitId); }

  std::unique_ptr<eng::Engine> engine;
  eng::GameObject* trooper = nullptr;
  EnemyHealthBehavior* health = nullptr;
  EnemyWeaponLaserRifle* rifle = nullptr;
  Ear* ear = nullptr;
};

// Full health is 100. Damage of 30 or 80 on a health of 30 both end at 0 with one death and no
// hurt. Negative damage goes through the same path as a hit: -30 on 90 is held at 100 and still
// counts as one hurt, even when nothing was left to heal.
TEST_F(CombatRules, DamageHurtsKillsOnceAndHealsNoFurtherThanFull) {
  struct Case {
    const char* name;
    int health, damage;
    int after, hurts, deaths;
  };
  for (const Case& c : {Case{"a hit", 100, 30, 70, 1, 0}, Case{"the exact rest kills", 30, 30, 0, 0, 1},
                        Case{"more than the rest kills", 30, 80, 0, 0, 1}, Case{"dead takes nothing", 0, 10, 0, 0, 0},
                        Case{"negative damage heals", 90, -30, 100, 1, 0},
                        Case{"healing stops at full", 100, -5, 100, 1, 0}}) {
    health->SetHealth(c.health);
    // No frame runs between the cases, so the animator does not use up the trigger and one set by
    // an earlier case would still be there.
    health->_anim->ResetTrigger(health->hitId);
    ear->hurts = ear->deaths = ear->statics = 0;
    health->TakeDamage(c.damage);
    EXPECT_EQ(health->Health(), c.after) << c.name;
    EXPECT_EQ(ear->hurts, c.hurts) << c.name;
    EXPECT_EQ(ear->deaths, c.deaths) << c.name;
    EXPECT_EQ(ear->statics, c.deaths) << c.name;
    EXPECT_EQ(HitSet(), c.hurts > 0) << c.name << ": \"hit\" only on a hurt that leaves it alive";
  }
}

TEST_F(CombatRules, TheRifleWaitsForItsRateShootsTheWayTheBodyFacesAndAnnouncesBeforeTheMuzzle) {
  struct Case {
    float scale;
    float vx;
  };
  rifle->_bulletSpeed = 3.0f;
  // Only the sign of the body's x scale matters: 1 sends the bullet off at 3, -1 at -3, and a
  // scale of 0 counts as facing right.
  for (const Case& c : {Case{1.0f, 3.0f}, Case{-1.0f, -3.0f}, Case{0.0f, 3.0f}}) {
    testing_support::RunFrames(*engine, 60);  // ready again
    ASSERT_TRUE(rifle->CanFire());
    trooper->localScale.x = c.scale;
    // The effect may still be playing from the shot before. Stopping it makes effectPlayingAtShot
    // tell whether this Fire had already restarted it.
    rifle->_effect->Stop(true, true);
    const int before = ear->shots;
    rifle->Fire(*trooper);
    EXPECT_EQ(ear->shots, before + 1);
    ASSERT_TRUE(rifle->bullet);
    EXPECT_FLOAT_EQ(rifle->bullet->_rigid->velocity().x, c.vx) << c.scale;
    EXPECT_FLOAT_EQ(rifle->bullet->_rigid->velocity().y, 0.0f);
    EXPECT_TRUE(ear->bulletFlewAtShot) << "announced after the launch";
    EXPECT_FALSE(ear->effectPlayingAtShot) << "and before the muzzle restarts";
    EXPECT_TRUE(rifle->_effect->isPlaying());
    // Kept to compare with after the second Fire, which comes in the same frame and so falls
    // within the cooldown. It must neither announce a shot nor take another bullet.
    const eng::Ref<game::Bullet> shot = rifle->bullet;
    rifle->Fire(*trooper);
    EXPECT_EQ(ear->shots, before + 1) << "cooling down: nothing";
    EXPECT_EQ(rifle->bullet, shot);
  }
}

TEST_F(CombatRules, TheHeroIsSeenUpToExactlyTheDistance) {
  auto* patrol = trooper->GetComponent<game::PatrolBehaviour>();
  // The condition is tested on its own, outside any animator, and needs only its patroller set.
  game::Cnd_can_see_palyer sight;
  sight._patroller = patrol;
  patrol->distance_to_see_player = 1.5f;
  // No frames run in this test, so the trooper stays where it was read.
  const eng::Vec3 at = trooper->position();
  struct Case {
    eng::Vec3 offset;
    bool seen;
  };
  // The limit of 1.5 itself is still seen, in any direction. An offset of 1.5 and 0.01 gives about
  // 1.50003 and is not, and 1.6 along z alone is too far, so depth counts in the distance as well.
  for (const Case& c : {Case{{1.5f, 0.0f, 0.0f}, true}, Case{{-1.5f, 0.0f, 0.0f}, true}, Case{{0.0f, 1.5f, 0.0f}, true},
                        Case{{1.5f, 0.01f, 0.0f}, false}, Case{{0.0f, 0.0f, 1.6f}, false}}) {
    game::PlayerPosition::position = at + c.offset;
    EXPECT_EQ(sight.Test(), c.seen) << c.offset.x << "," << c.offset.y << "," << c.offset.z;
  }
}

}  // namespace
