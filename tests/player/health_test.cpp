/*
 * Checks the hero's health arithmetic, the order of its events and its two partners, the health
 * bar and the healing box, in a small engine without a level. Tests set a starting health, apply
 * damage or open the box, then compare the health and the recorded event list. The health events
 * are static, shared by the whole process, so the recorder must sign off when it is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "game/level/box_collectibles.h"
#include "game/player/health_ui_element.h"
#include "game/player/player_health_behaviour.h"
#include "support/log_capture.h"
#include "support/test_engine.h"

namespace {

using game::PlayerHealthBehaviour;

// Writes the hero health's events in the order they come: "death", "hurt", "status N".
class HealthEvents : public eng::Component {
 public:
  std::vector<std::string> seen;
  void OnDeath() { seen.push_back("death"); }
  void OnHurt() { seen.push_back("hurt"); }
  void OnStatus(int health) { seen.push_back("status " + std::to_string(health)); }
  void Awake() override {
    PlayerHealthBehaviour::SubscribeDeath(PlayerHealthBehaviour::DeathHandler::Of<&HealthEvents::OnDeath>(this));
    PlayerHealthBehaviour::SubscribeGettingDamage(
        PlayerHealthBehaviour::GettingDamageHandler::Of<&HealthEvents::OnHurt>(this));
    PlayerHealthBehaviour::SubscribeHealhStatus(
        PlayerHealthBehaviour::HealhStatusHandler::Of<&HealthEvents::OnStatus>(this));
  }
  // Each handler is rebuilt from the same method and object as in Awake, so that it matches the
  // one to remove. A handler left behind would point at a destroyed component when the next test
  // raises an event.
  void OnDestroy() override {
    PlayerHealthBehaviour::UnsubscribeDeath(PlayerHealthBehaviour::DeathHandler::Of<&HealthEvents::OnDeath>(this));
    PlayerHealthBehaviour::UnsubscribeGettingDamage(
        PlayerHealthBehaviour::GettingDamageHandler::Of<&HealthEvents::OnHurt>(this));
    PlayerHealthBehaviour::UnsubscribeHealhStatus(
        PlayerHealthBehaviour::HealhStatusHandler::Of<&HealthEvents::OnStatus>(this));
  }
};

// A box that hands itself to the health listeners as a real pick-up does.
class HealthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = testing_support::MakeEngine("");
    hero = &engine->CreateObject("Hero").AddComponent<PlayerHealthBehaviour>();
    events = &engine->CreateObject("Listener").AddComponent<HealthEvents>();
    eng::GameObject& bar = engine->CreateObject("HealthBar");
    fill = &bar.AddComponent<eng::Image>();
    bar.AddComponent<game::HealthUIElement>().healthImg = fill;
    box = &engine->CreateObject("Box").AddComponent<game::BoxCollectibles>();
    // One frame goes by before a test begins, so its steps act on objects that have already been
    // through a frame.
    engine->RunFrame(0.02f);
  }
  void Open(int value) {
    box->value = value;
    // Cleared on each call so that the one box can be taken several times in a test.
    box->worked = false;
    // The box is not given the hero: the healing reaches it through the box's listeners.
    box->DoItemTaken();
  }
  // Owns the objects behind the raw pointers below, which are good only while it lives and their
  // objects are not destroyed.
  std::unique_ptr<eng::Engine> engine;
  PlayerHealthBehaviour* hero = nullptr;
  HealthEvents* events = nullptr;
  eng::Image* fill = nullptr;
  game::BoxCollectibles* box = nullptr;
};

struct DamageCase {
  int start;
  int damage;
  bool immortal;
  int health;
  // The exact sequence expected; an empty list means that not even a status is told.
  std::vector<std::string> events;
};

TEST_F(HealthTest, DamageClampsAtZeroAndTellsDeathOrHurtThenTheNewHealth) {
  const DamageCase cases[] = {
      {30, 50, false, 0, {"death", "status 0"}},
      {30, 10, false, 20, {"hurt", "status 20"}},
      {100, 100, false, 0, {"death", "status 0"}},
      {1, 1, false, 0, {"death", "status 0"}},
      {0, 10, false, 0, {}},     // already dead: nothing at all
      {60, 100, true, 60, {}},   // immortal
      {40, -90, false, 100, {"hurt", "status 100"}},  // negative damage heals, up to the cap
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " - " + std::to_string(c.damage) + (c.immortal ? " immortal" : ""));
    hero->SetHealth(c.start);
    // Written for every case, so the immortal case does not carry over into the healing case after
    // it.
    hero->Immortal = c.immortal;
    // Only what TakeDamage itself raises is to be compared.
    events->seen.clear();
    hero->TakeDamage(c.damage);
    // 30 - 50 would be -20 and is held at 0; 40 + 90 would be 130 and is held at 100.
    EXPECT_EQ(hero->Health(), c.health);
    EXPECT_EQ(events->seen, c.events);
  }
}

TEST_F(HealthTest, ABoxHealsUpToAHundredEvenTheDeadWhoThenDieAgain) {
  hero->SetHealth(80);
  Open(50);
  EXPECT_EQ(hero->Health(), 100);
  // 80 + 50 is capped at 100. The single entry also shows that SetHealth raised nothing and that
  // healing by a box is not told as "hurt".
  EXPECT_EQ(events->seen, (std::vector<std::string>{"status 100"}));
  hero->TakeDamage(100);
  // Drops the first death, so the one found below can only be the second.
  events->seen.clear();
  Open(30);
  EXPECT_EQ(hero->Health(), 30) << "a box at 0 health raises it";
  hero->TakeDamage(30);
  // Being raised above 0 makes the hero mortal again: 0 + 30 gives 30, and 30 damage brings a new
  // death, told before the status.
  EXPECT_EQ(events->seen, (std::vector<std::string>{"status 30", "death", "status 0"}));
  hero->Immortal = true;
  Open(30);
  EXPECT_EQ(hero->Health(), 30) << "immortality does not stop healing";
}

TEST_F(HealthTest, TheBarShowsItsContentStateUntilTheFirstChangeAndThenHealthAsAFill) {
  // A value that matches neither the old nor the new health, so an early refresh of the bar would
  // be noticed.
  fill->fillAmount = 0.5f;
  hero->SetHealth(90);
  // SetHealth raises no status, and the bar moves only on a status.
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
  hero->TakeDamage(25);
  // 90 - 25 leaves 65 of 100, hence 0.65.
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.65f);
  hero->TakeDamage(200);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
}

TEST_F(HealthTest, TheBaseHealthOnlyNotesTheCallInTheLog) {
  testing_support::LogCapture log(engine->log());
  auto& plain = engine->CreateObject("Crate").AddComponent<game::HealthBehavior>();
  plain.SetHealth(10);
  plain.TakeDamage(5);
  // The base class leaves the number alone when damaged; only the log entry shows the call.
  EXPECT_EQ(plain.Health(), 10);
  EXPECT_TRUE(log.Contains("Dead"));
}

TEST_F(HealthTest, ADestroyedHeroNoLongerHearsBoxes) {
  hero->SetHealth(50);
  engine->Destroy(hero->gameObject());
  // Lets the destruction be carried out before the box is opened; the hero pointer must not be
  // used from here on.
  engine->RunFrame(0.02f);
  events->seen.clear();
  Open(30);
  // The recorder is still subscribed, so silence means that no health component answered the box.
  EXPECT_TRUE(events->seen.empty());
}

}  // namespace
