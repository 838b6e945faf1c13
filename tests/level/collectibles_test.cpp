/*
 * Puts the shipped star and health box templates in a full engine and checks what a touch does to
 * the star count, the health, the effects and the picked object itself. SetUp builds the effect
 * pools and the counter before a test places anything. A test then places a pick-up at x 1, runs a
 * frame before anything touches it, and moves a walker from x -5 onto it by hand. MoveTo runs
 * frames after each jump, so the expectations read what those frames left behind.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/sprite_clip_player.h"
#include "engine/content/asset_store.h"
#include "engine/core/engine.h"
#include "engine/content/project_settings.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/combat/pools.h"
#include "game/level/box_collectibles.h"
#include "game/level/star_collectibles.h"
#include "game/player/player_health_behaviour.h"
#include "support/test_engine.h"

namespace {

constexpr float kStep = 0.02f;

class StarCounter : public eng::Component {
 public:
  int stars = 0;
  void OnStar() { ++stars; }
  game::StarCollectibles::TakeStarHandler Handler() {
    return game::StarCollectibles::TakeStarHandler::Of<&StarCounter::OnStar>(this);
  }
  void Awake() override { game::StarCollectibles::SubscribeTakeStar(Handler()); }
  // The subscription belongs to the class, not to one star or engine, and its handler points at
  // this counter. Left in place, it would outlive the counter, and a star taken in a later test
  // could call into a destroyed object.
  void OnDestroy() override { game::StarCollectibles::UnsubscribeTakeStar(Handler()); }
};

// The shipped star and box templates and effect pools; a walker body moved by hand.
class CollectiblesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT);
    eng::GameObject& pools = engine->CreateObject("Pools");
    auto& taken = pools.AddComponent<game::ItemTakenEffectPool>();
    taken.size = 2;
    taken.templateObject = engine->assets().Template("templates/TakeItemEffect.json");
    auto& spawn = pools.AddComponent<game::Health1SpawnPool>();
    spawn.size = 1;
    spawn.templateObject = engine->assets().Template("templates/ItemSpawnEffect.json");
    counter = &engine->CreateObject("Counter").AddComponent<StarCounter>();
  }
  eng::GameObject& Place(const char* templ, float x) {
    eng::GameObject& o = engine->Instantiate(engine->assets().Template(templ));
    o.localPosition = {x, 0.0f, 0.0f};
    return o;
  }
  // A small body of the given tag and layer, far from everything until moved.
  eng::GameObject& Walker(const char* tag, const char* layer) {
    eng::GameObject& o = engine->CreateObject("Walker");
    o.localPosition = {-5.0f, 0.0f, 0.0f};
    o.SetTag(engine->project().TagIndex(tag));
    o.SetLayer(engine->project().LayerIndex(layer));
    auto& body = o.AddComponent<eng::Rigidbody2D>();
    // With gravity the body would fall during the frames MoveTo runs and leave y 0, the height of
    // the pick-ups.
    body.gravityScale = 0.0f;
    o.AddComponent<eng::BoxCollider2D>().size = {0.2f, 0.3f};
    return o;
  }
  // Jumps straight to x without passing the places between, then runs frames so that physics can
  // notice the new overlap or the end of the old one.
  void MoveTo(eng::GameObject& o, float x, int steps = 3) {
    o.SetPosition({x, 0.0f, 0.0f});
    for (int i = 0; i < steps; ++i) engine->RunFrame(kStep);
  }
  int ActiveNamed(const char* name) const {
    int n = 0;
    for (eng::GameObject* o : engine->objects()) n += o->name == name && o->activeInHierarchy() ? 1 : 0;
    return n;
  }

  std::unique_ptr<eng::Engine> engine;
  StarCounter* counter = nullptr;
};

TEST_F(CollectiblesTest, AStarTouchedAgainAndAgainScoresOnceAndVanishesWithItsEffect) {
  eng::GameObject& star = Place("templates/Star.json", 1.0f);
  eng::GameObject& hero = Walker("Player", "Player");
  engine->RunFrame(kStep);
  MoveTo(hero, 1.0f);
  EXPECT_EQ(counter->stars, 1);
  EXPECT_FALSE(star.activeInHierarchy());
  EXPECT_EQ(ActiveNamed("TakeItemEffect"), 1);
  // Leaving and coming back makes a fresh contact each time. The star is inactive in these passes,
  // so they cannot show whether it remembers being taken; the pass after SetActive does.
  for (int i = 0; i < 3; ++i) {
    MoveTo(hero, -5.0f);
    MoveTo(hero, 1.0f);
  }
  star.SetActive(true);  // even seen again, it is spent
  MoveTo(hero, -5.0f);
  MoveTo(hero, 1.0f);
  EXPECT_EQ(counter->stars, 1);
}

TEST_F(CollectiblesTest, OnlyThePlayerTagPicksThingsUp) {
  eng::GameObject& star = Place("templates/Star.json", 1.0f);
  engine->RunFrame(kStep);
  for (const char* tag : {"Enemy", "Untagged"}) {
    SCOPED_TRACE(tag);
    // The collectible layer meets only the hero's layers: an enemy on the hero's layer still
    // must not pick anything up.
    eng::GameObject& other = Walker(tag, "Player");
    MoveTo(other, 1.0f);
    EXPECT_EQ(counter->stars, 0);
    EXPECT_TRUE(star.activeInHierarchy());
    // The next walker must arrive alone, and this one still stands on the star at x 1.
    engine->Destroy(other);
  }
}

TEST_F(CollectiblesTest, AnOpenedBoxHealsToAHundredAtMostAndStaysOpenAndStill) {
  auto& health = Walker("Player", "Player").AddComponent<game::PlayerHealthBehaviour>();
  health.SetHealth(90);
  eng::GameObject& boxObject = Place("templates/HealthBox.json", 1.0f);
  auto* box = boxObject.GetComponent<game::BoxCollectibles>();
  auto* render = boxObject.GetComponent<eng::SpriteRenderer>();
  auto* anim = boxObject.GetComponent<eng::SpriteClipPlayer>();
  ASSERT_TRUE(box && render && anim);
  // The cap below needs this value to show: 90 + 30 is 120, held at 100, while a box worth 10 or
  // less would never pass the limit.
  EXPECT_EQ(box->value, 30);
  engine->RunFrame(kStep);
  EXPECT_TRUE(anim->isPlaying());
  MoveTo(health.gameObject(), 1.0f);
  EXPECT_EQ(health.Health(), 100);
  EXPECT_TRUE(boxObject.activeInHierarchy()) << "the box stays in the level";
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(render->sprite.frame, box->_open.frame);
  EXPECT_EQ(ActiveNamed("TakeItemEffect"), 1);
  EXPECT_EQ(ActiveNamed("ItemSpawnEffect"), 1);
  for (eng::GameObject* o : engine->objects()) {
    if (o->name == "TakeItemEffect" && o->activeInHierarchy()) {
      // The box lies at y 0, so the effect's world height equals OffsetY itself.
      EXPECT_NEAR(o->position().y, box->OffsetY, 1e-5f) << "the pick-up effect rises by the box's offset";
    }
  }
  // Low enough for a second gift to show: it would make 40.
  health.SetHealth(10);
  MoveTo(health.gameObject(), -5.0f);
  MoveTo(health.gameObject(), 1.0f);
  EXPECT_EQ(health.Health(), 10) << "an open box gives nothing more";
}

}  // namespace
