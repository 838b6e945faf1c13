#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/asset_store.h"
#include "engine/core/engine.h"
#include "engine/content/project_settings.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "game/combat/bomber_pools.h"
#include "game/combat/bomber_spawner.h"
#include "game/combat/explode.h"
#include "game/player/health_behavior.h"
#include "game/player/player_health_behaviour.h"
#include "game/player/player_position.h"
#include "support/test_engine.h"

namespace {

using game::BombController;
using game::BomberController;

// Hears the explosion and the hero-hit events.
class BlastEar : public eng::Component {
 public:
  int explosions = 0;
  int heroHits = 0;
  void Exploded() { ++explosions; }
  void HitHero() { ++heroHits; }
};

// Counts the damage it takes.
class Dummy : public game::HealthBehavior {
 public:
  std::vector<int> taken;
  void TakeDamage(int damage) override { taken.push_back(damage); }
};

// Puts an ear into the engine and hooks it to both class-wide events. The handlers hold a raw
// pointer to it, so Unlisten has to run while the ear still exists. Between the two calls the
// tests use EXPECT only, because a failed ASSERT would return from the test with the ear still
// subscribed.
BlastEar& Listen(eng::Engine& engine) {
  auto& ear = engine.CreateObject("ear").AddComponent<BlastEar>();
  BombController::SubscribeExplode(BombController::ExplodeHandler::Of<&BlastEar::Exploded>(&ear));
  game::Explode::SubscribeHitTarget(game::Explode::HitTargetHandler::Of<&BlastEar::HitHero>(&ear));
  return ear;
}

// Builds the same handlers again, from the same methods and the same ear, so that they match the
// ones Listen registered.
void Unlisten(BlastEar& ear) {
  BombController::UnsubscribeExplode(BombController::ExplodeHandler::Of<&BlastEar::Exploded>(&ear));
  game::Explode::UnsubscribeHitTarget(game::Explode::HitTargetHandler::Of<&BlastEar::HitHero>(&ear));
}

// The shipped bomber_test level: a bomber comes in, drops its bomb over the standing hero, and
// the blast hurts him, shakes the camera and is announced once. The blast frame is written out.
TEST(Bombers, ABombersBombHurtsTheHeroAndShakesTheCamera) {
  auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("Start", &error)) << error;
  ASSERT_TRUE(engine->LoadSceneNow("bomber_test", &error)) << error;
  BlastEar& ear = Listen(*engine);
  const auto& hero = *engine->FindObject("Hero")->GetComponent<game::PlayerHealthBehaviour>();
  const auto& camera = *engine->FindObject("Main Camera")->GetComponent<eng::Camera>();
  // The damage is read from the template itself, so the health expected at the end follows the
  // shipped bomb when its value is tuned.
  const int damage = engine->assets().Template("templates/Bomb.json").original->GetComponent<BombController>()->damage;
  bool shook = false;
  // Stops at the first explosion, or after 600 frames if none comes, in which case the counts
  // below fail instead of the test hanging.
  for (int i = 0; i < 600 && ear.explosions == 0; ++i) testing_support::RunFrames(*engine, 1);
  // Read in the frame of the blast, since the shake may be over by the time the remaining frames
  // have run.
  shook = camera.shaking();
  testing_support::RunFrames(*engine, 4);
  std::string why;
  engine->system<eng::RenderSystem>()->WriteScreenshot(testing::TempDir() + "bomb_blast.png", why);
  // These extra frames leave time for a second explosion or hit to turn up, so the counts of 1
  // below really mean once.
  testing_support::RunFrames(*engine, 120);
  Unlisten(ear);
  EXPECT_EQ(ear.explosions, 1);
  EXPECT_EQ(ear.heroHits, 1);
  EXPECT_TRUE(shook);
  EXPECT_EQ(hero.Health(), 100 - damage);
}

// The shipped bomber and bomb templates over a hero stand-in, with no camera: nothing is seen.
class BomberTest : public ::testing::Test {
 protected:
  // With one bomber and one bomb in the pools, a test can tell a returned item by the idle count,
  // and has to give the bomber back before it sends the next. The hero is only a position, x = 4,
  // from which the tests measure their distances.
  void SetUp() override {
    engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT);
    eng::GameObject& pools = engine->CreateObject("Pools");
    bomberPool = &pools.AddComponent<game::BomberPool>();
    bomberPool->size = 1;
    bomberPool->templateObject = engine->assets().Template("templates/Bomber.json");
    bombPool = &pools.AddComponent<game::BombPool>();
    bombPool->size = 1;
    bombPool->templateObject = engine->assets().Template("templates/Bomb.json");
    eng::GameObject& s = engine->CreateObject("Spawner");
    s.localPosition = {0.0f, 2.0f, 0.0f};
    spawner = &s.AddComponent<game::BomberSpawner>();
    spawner->_transform = &s;
    spawner->start_delay = 100.0f;  // the test sends bombers itself
    game::PlayerPosition::position = {4.0f, 0.0f, 0.0f};
    testing_support::RunFrames(*engine, 1);
  }
  // The hero's position is static and outlives the engine, so it is reset here to keep it from
  // leaking into later tests.
  void TearDown() override { game::PlayerPosition::position = {}; }

  // Idle pooled bombers stay in the engine's object list but inactive, hence the test for active.
  // Returns null when none is flying.
  BomberController* Flying() const {
    for (eng::GameObject* o : engine->objects()) {
      auto* b = o->GetComponent<BomberController>();
      if (b && o->activeSelf()) return b;
    }
    return nullptr;
  }
  // Each term is a bool that adds 0 or 1, so bombs resting in the pool are not counted.
  int LiveBombs() const {
    int n = 0;
    for (eng::GameObject* o : engine->objects()) n += o->GetComponent<BombController>() && o->activeSelf();
    return n;
  }

  std::unique_ptr<eng::Engine> engine;
  game::BomberPool* bomberPool = nullptr;
  game::BombPool* bombPool = nullptr;
  game::BomberSpawner* spawner = nullptr;
};

// With the hero at 4, the offsets 10, -10 and 0 start the bomber at x = 14, -6 and 4. A positive
// speed moves it left: from 14 it has to close in on 4 with +initSpeed. An offset of 0 counts as
// the positive side.
TEST_F(BomberTest, ABomberStartsTenUnitsToOneSideAndFliesTowardTheHero) {
  struct Case {
    float offset;
    float speedSign;
  };
  for (const Case& c : {Case{10.0f, 1.0f}, Case{-10.0f, -1.0f}, Case{0.0f, 1.0f}}) {
    spawner->dist_offset = {c.offset};
    spawner->DoEvent();
    BomberController* b = Flying();
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->_transform->position().x, 4.0f + c.offset);
    EXPECT_FLOAT_EQ(b->_transform->position().y, 2.0f);
    EXPECT_FALSE(b->fired);
    EXPECT_FLOAT_EQ(b->speed, c.speedSign * b->initSpeed) << c.offset;
    const float before = b->_transform->position().x;
    testing_support::RunFrames(*engine, 1);
    // At offset 0 the bomber starts right above the hero, so its first move can only take it away
    // and the distance check would not hold.
    if (c.offset != 0.0f) {
      EXPECT_LT(std::fabs(b->_transform->position().x - 4.0f), std::fabs(before - 4.0f)) << c.offset;
    }
    // Takes this case's bomber out of the air, so the pool's only one is free for the next case
    // and Flying() cannot find the old one.
    b->DestroyMe();
  }
}

TEST_F(BomberTest, OneBombPerFlightOnlyWithinReachAndAnUnseenBomberIsRecycledAtOnce) {
  // The bomber starts at x = 5, outside the reach of 0.5 set below, so it must fly to about 4.5
  // before it may drop.
  spawner->dist_offset = {1.0f};
  spawner->DoEvent();
  BomberController* b = Flying();
  ASSERT_NE(b, nullptr);
  b->distToFire = 0.5f;
  int frames = 0;
  while (!b->fired && frames < 120) {
    EXPECT_EQ(LiveBombs(), 0);
    testing_support::RunFrames(*engine, 1);
    ++frames;
  }
  ASSERT_TRUE(b->fired);
  EXPECT_LE(std::fabs(b->_transform->position().x - 4.0f), 0.5f);
  // The lower bound shows that the bomb fell in the first frame within reach: one frame covers
  // initSpeed / 60, so the bomber can't be deeper inside than that.
  EXPECT_GT(std::fabs(b->_transform->position().x - 4.0f), 0.5f - b->initSpeed / 60.0f);
  EXPECT_EQ(LiveBombs(), 1);
  EXPECT_FLOAT_EQ(b->speed, 2.5f * b->initSpeed);
  EXPECT_FALSE(b->gameObject().activeSelf()) << "no camera saw it: back in its pool in the frame of the drop";
  EXPECT_EQ(bomberPool->idleCount(), 1u);
}

TEST_F(BomberTest, ABombLostInADeathZoneVanishesSilently) {
  BlastEar& ear = Listen(*engine);
  eng::GameObject& zone = engine->CreateObject("DeathZone");
  zone.SetTag(engine->project().TagIndex("DeadZone"));
  zone.SetLayer(engine->project().LayerIndex("Trigger"));
  auto& box = zone.AddComponent<eng::BoxCollider2D>();
  // Centred on the origin, the zone reaches up to y = 0.25, and the bomb released at y = 1 falls
  // straight into it.
  box.size = {4.0f, 0.5f};
  box.isTrigger = true;
  // A witness close to where the bomb comes down: a blast that hurt it would leave an entry in its
  // list.
  Dummy& near = engine->CreateObject("near").AddComponent<Dummy>();
  near.gameObject().SetLayer(engine->project().LayerIndex("Enemy"));
  near.gameObject().AddComponent<eng::BoxCollider2D>().size = {0.2f, 0.2f};
  near.gameObject().localPosition = {0.3f, 0.0f, 0.0f};
  BombController* bomb = bombPool->GetItem();
  bomb->_transform->SetPosition({0.0f, 1.0f, 0.0f});
  testing_support::RunFrames(*engine, 90);
  Unlisten(ear);
  EXPECT_FALSE(bomb->gameObject().activeSelf());
  EXPECT_EQ(ear.explosions, 0);
  EXPECT_TRUE(near.taken.empty());
  EXPECT_FALSE(bomb->explodeEffect);
}

TEST_F(BomberTest, TheBlastHurtsEachColliderInItsRadiusAndLayersAndNamesOnlyTheHero) {
  BlastEar& ear = Listen(*engine);
  auto& project = engine->project();
  auto place = [&](const char* name, float x, const char* layer, const char* tag, int colliders) -> Dummy& {
    eng::GameObject& o = engine->CreateObject(name);
    o.localPosition = {x, 0.0f, 0.0f};
    o.SetLayer(project.LayerIndex(layer));
    o.SetTag(project.TagIndex(tag));
    for (int i = 0; i < colliders; ++i) {
      auto& c = o.AddComponent<eng::BoxCollider2D>();
      c.size = {0.1f, 0.1f};
      c.offset = {0.05f * static_cast<float>(i), 0.0f};
    }
    return o.AddComponent<Dummy>();
  };
  Dummy& hero = place("hero", 0.2f, "Player", "Player", 1);
  Dummy& twin = place("twin", -0.2f, "Enemy", "Enemy", 2);
  // Each of these two fails one condition: this one has a layer in the mask but stands 3 units
  // off, beyond the radius of 0.5, while the rock at 0.1 is near enough but on a layer outside the
  // mask.
  Dummy& far = place("far", 3.0f, "Enemy", "Enemy", 1);
  Dummy& ground = place("rock", 0.1f, "Ground", "Ground", 1);
  eng::GameObject& centre = engine->CreateObject("centre");
  testing_support::RunFrames(*engine, 1);
  game::Explode blast(eng::LayerMask::Named(project, {"Player", "PlayerAirborn", "Enemy"}), 30, 0.5f, &centre);
  blast.ExplosionDamage();
  Unlisten(ear);
  EXPECT_EQ(hero.taken, (std::vector<int>{30}));
  EXPECT_EQ(twin.taken, (std::vector<int>{30, 30})) << "once per collider";
  EXPECT_TRUE(far.taken.empty());
  EXPECT_TRUE(ground.taken.empty()) << "a layer the blast does not reach";
  // Three colliders took damage, one of the hero's and two of the twin's, yet a single hero hit is
  // announced.
  EXPECT_EQ(ear.heroHits, 1);
}

TEST_F(BomberTest, TheDelayedBlastHurtsOneColliderEveryTenthOfASecondAndRaisesNothing) {
  BlastEar& ear = Listen(*engine);
  std::vector<Dummy*> targets;
  for (int i = 0; i < 3; ++i) {
    eng::GameObject& o = engine->CreateObject("t");
    o.localPosition = {0.1f * static_cast<float>(i), 0.0f, 0.0f};
    o.SetLayer(engine->project().LayerIndex("Player"));
    o.SetTag(engine->project().TagIndex("Player"));
    o.AddComponent<eng::BoxCollider2D>().size = {0.05f, 0.05f};
    targets.push_back(&o.AddComponent<Dummy>());
  }
  eng::GameObject& centre = engine->CreateObject("centre");
  // This second ear is never subscribed; it is there only as a component that can run the routine.
  auto& runner = centre.AddComponent<BlastEar>();
  testing_support::RunFrames(*engine, 1);
  game::Explode blast(eng::LayerMask::Everything(), 10, 1.0f, &centre);
  runner.StartRoutine(blast.BlowWithDelay({}));
  // Sums the hits over all targets, so the checks don't depend on which one is hurt first.
  auto hurt = [&] {
    int n = 0;
    for (Dummy* d : targets) n += static_cast<int>(d->taken.size());
    return n;
  };
  EXPECT_EQ(hurt(), 0) << "the first wait comes first";
  // Six frames at 60 a second make one wait of a tenth of a second.
  testing_support::RunFrames(*engine, 6);
  EXPECT_EQ(hurt(), 1);
  testing_support::RunFrames(*engine, 6);
  EXPECT_EQ(hurt(), 2);
  // Half a second is enough for several more waits, so a total that stays at 3 shows the routine
  // ends after the last target.
  testing_support::RunFrames(*engine, 30);
  EXPECT_EQ(hurt(), 3);
  Unlisten(ear);
  // The targets carry the hero's tag and layer, so the silence comes from the delayed blast itself
  // and not from a lack of heroes.
  EXPECT_EQ(ear.heroHits, 0);
}

}  // namespace
