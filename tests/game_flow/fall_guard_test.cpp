/*
 * Checks the floor below a level's tiles that catches whatever falls out of the map. SetUp loads
 * the level and stores the floor's height; the tests then place bodies just above or below it and
 * run frames. What happens depends on the body: one with health takes damage, a pooled one returns
 * to its pool, and another is switched off.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/content/project_settings.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "game/combat/bullet.h"
#include "game/combat/object_pool.h"
#include "game/core/game_manager.h"
#include "game/player/health_behavior.h"
#include "game/player/player_health_behaviour.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

// Only records the damage and never lowers any health, so its object stays active and repeated
// hits can be counted.
class HitRecorder : public game::HealthBehavior {
 public:
  std::vector<int> hits;
  void TakeDamage(int damage) override { hits.push_back(damage); }
};

// The shipped start scene and test_level, whose map has no pit past its left end.
class FallGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT, data.path());
    ASSERT_TRUE(engine->LoadSceneNow("Start"));
    ASSERT_TRUE(engine->LoadSceneNow("test_level"));
    Frames(3);
    hero = engine->FindObject("Hero");
    ASSERT_NE(hero, nullptr);
    // Limit fills in the height and returns whether there is a floor at all, so the value is
    // meaningful only after a true result.
    ASSERT_TRUE(game::GameManager::Instance->fallGuard().Limit(limit)) << "test_level has a floor";
  }
  void Frames(int n) { testing_support::RunFrames(*engine, n); }
  // Goes through all objects of that name, and a match counts only if its parents are active too.
  bool Active(const char* name) const {
    for (eng::GameObject* o : engine->objects()) {
      if (o->name == name && o->activeInHierarchy()) return true;
    }
    return false;
  }
  // A body that floats where it is put.
  eng::GameObject& Floating(const char* name, eng::Vec3 at) {
    eng::GameObject& o = engine->CreateObject(name);
    // Without gravity the body stays at its height, so a test decides by position alone which side
    // of the floor it is on.
    o.AddComponent<eng::Rigidbody2D>().gravityScale = 0.0f;
    o.AddComponent<eng::BoxCollider2D>().size = {0.2f, 0.2f};
    o.SetPosition(at);
    return o;
  }

  testing_support::TempDir data;
  std::unique_ptr<eng::Engine> engine;
  eng::GameObject* hero = nullptr;
  float limit = 0.0f;
};

TEST_F(FallGuardTest, TheHeroFallingPastTheMapsEndDiesAndTheLevelFails) {
  // The floor is a screen (the camera's height) under the lowest tiles, which start at 0.
  const auto* camera = engine->FindFirst<eng::Camera>();
  ASSERT_NE(camera, nullptr);
  // The orthographic size is half the camera's height: a size of 5 would put the floor at -10.
  EXPECT_FLOAT_EQ(limit, -2.0f * camera->orthographicSize);
  hero->SetPosition({-3.0f, 1.0f, 0.0f});  // beyond the left end, over nothing
  auto* health = hero->GetComponent<game::PlayerHealthBehaviour>();
  ASSERT_NE(health, nullptr);
  // Ends as soon as the hero is dead, with 600 frames as the bound if he never dies.
  for (int i = 0; i < 600 && health->Health() > 0; ++i) Frames(1);
  EXPECT_EQ(health->Health(), 0) << "still falling at y = " << hero->position().y;
  // Shows that the death came at the floor and not higher up; the half unit is slack.
  EXPECT_LT(hero->position().y, limit + 0.5f);
  // Time for the level's failure to follow the death and its screen to appear.
  Frames(120);
  EXPECT_TRUE(Active("FailedCanvas")) << "the level must not wait forever";
}

TEST_F(FallGuardTest, BelowTheFloorHealthTakesThePitsDamageOncePooledItemsGoHomeAndTheRestSwitchesOff) {
  eng::GameObject& enemy = Floating("Enemy", {1.0f, limit - 0.1f, 0.0f});
  auto& enemyHealth = enemy.AddComponent<HitRecorder>();
  eng::GameObject& crate = Floating("Crate", {1.0f, limit - 5.0f, 0.0f});
  eng::GameObject& above = Floating("Above", {1.0f, limit + 0.1f, 0.0f});
  game::ObjectPool<game::Bullet>* pool = game::PoolOf<game::Bullet>();
  ASSERT_NE(pool, nullptr);
  // Counted before an item is taken, so the bullet's return must bring back exactly this number.
  const std::size_t idle = pool->idleCount();
  game::Bullet* bullet = pool->GetItem();
  ASSERT_NE(bullet, nullptr);
  bullet->gameObject().SetPosition({2.0f, limit - 1.0f, 0.0f});
  Frames(30);
  // The enemy stayed below the floor for all 30 frames, so a hit on every frame would have left a
  // longer list.
  EXPECT_EQ(enemyHealth.hits, std::vector<int>{100}) << "once, as a pit's entry";
  EXPECT_TRUE(enemy.activeSelf()) << "its own rule decides what the damage does";
  EXPECT_FALSE(crate.activeSelf());
  EXPECT_TRUE(above.activeSelf());
  EXPECT_FALSE(bullet->gameObject().activeSelf());
  EXPECT_EQ(pool->idleCount(), idle) << "the bullet went back to its pool";

  // Back up and down again is a second fall.
  enemy.SetPosition({1.0f, 0.0f, 0.0f});
  // The guard must see the enemy above the floor for it to count as having left; moving it up and
  // down without frames between would hide the return.
  Frames(2);
  enemy.SetPosition({1.0f, limit - 0.1f, 0.0f});
  Frames(2);
  EXPECT_EQ(enemyHealth.hits, (std::vector<int>{100, 100}));
}

// With no tiles there is no lowest one to measure from, so Limit returns false and even a body at
// -1000 stays active.
TEST_F(FallGuardTest, AScreenWithoutTilesHasNoFloor) {
  ASSERT_TRUE(engine->LoadSceneNow("MainMenu"));
  Frames(2);
  float y = 0.0f;
  EXPECT_FALSE(game::GameManager::Instance->fallGuard().Limit(y));
  eng::GameObject& o = Floating("Body", {0.0f, -1000.0f, 0.0f});
  Frames(2);
  EXPECT_TRUE(o.activeSelf());
}

}  // namespace
