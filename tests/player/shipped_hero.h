/*
 * Gives tests a ready hero in the real level: it loads the scenes, finds the hero's parts,
 * attaches an event recorder and runs a second of frames so the hero has landed. Derived tests
 * then inject keys, advance frames, and read the parts or the recorder.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game/player/character.h"
#include "game/player/player_ak_weapon.h"
#include "game/player/player_health_behaviour.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace game::testing {

// Writes what the hero's parts announce: "shot", "reload", "death", "hurt", "shock".
class HeroEvents : public eng::Component {
 public:
  std::vector<std::string> seen;
  // Counts exact matches, so a test can ask for one kind of event without caring about the others
  // in between.
  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& s : seen) n += s == what ? 1 : 0;
    return n;
  }
  void OnShot() { seen.push_back("shot"); }
  void OnReload() { seen.push_back("reload"); }
  void OnDeath() { seen.push_back("death"); }
  void OnHurt() { seen.push_back("hurt"); }
  void OnShock() { seen.push_back("shock"); }
  // The health events are static and outlive this component, so its handlers are taken out here;
  // the rifle's were added to the rifle object itself.
  void OnDestroy() override {
    PlayerHealthBehaviour::UnsubscribeDeath(PlayerHealthBehaviour::DeathHandler::Of<&HeroEvents::OnDeath>(this));
    PlayerHealthBehaviour::UnsubscribeGettingDamage(
        PlayerHealthBehaviour::GettingDamageHandler::Of<&HeroEvents::OnHurt>(this));
  }
};

// The shipped start scene and test_level with the shipped hero standing on the ground, driven
// by injected keys. Frames are 1/60 s, as the game runs them.
class ShippedHeroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT, data.path());
    // The start scene goes first, then the level on which the tests run.
    ASSERT_TRUE(engine->LoadSceneNow("Start"));
    ASSERT_TRUE(engine->LoadSceneNow("test_level"));
    input = engine->system<eng::Input>();
    hero = engine->FindObject("Hero");
    ASSERT_NE(hero, nullptr);
    character = hero->GetComponent<Character>();
    rifle = hero->GetComponent<PlayerAKWeapon>();
    health = hero->GetComponent<PlayerHealthBehaviour>();
    // A fatal failure in SetUp keeps the test body from running, so tests may use these pointers
    // unchecked.
    ASSERT_TRUE(character && rifle && health);
    // Created after the level is loaded, so that loading it cannot sweep the recorder away.
    events = &engine->CreateObject("HeroEvents").AddComponent<HeroEvents>();
    rifle->SubscribeWeaponFire(PlayerAKWeapon::WeaponFireHandler::Of<&HeroEvents::OnShot>(events));
    rifle->SubscribeNeedReload(PlayerAKWeapon::NeedReloadHandler::Of<&HeroEvents::OnReload>(events));
    PlayerHealthBehaviour::SubscribeDeath(PlayerHealthBehaviour::DeathHandler::Of<&HeroEvents::OnDeath>(events));
    PlayerHealthBehaviour::SubscribeGettingDamage(
        PlayerHealthBehaviour::GettingDamageHandler::Of<&HeroEvents::OnHurt>(events));
    Frames(60);  // lands and settles
  }

  void Frames(int n) { testing_support::RunFrames(*engine, n); }
  // Only queues the event; nothing changes until a frame is run. A key stays down until Release.
  void Press(eng::Key key) { input->Inject({0, eng::InputDevice::Key, eng::InputAction::Down, key}); }
  void Release(eng::Key key) { input->Inject({0, eng::InputDevice::Key, eng::InputAction::Up, key}); }
  // The sign of the horizontal scale: 1 is right, -1 is left.
  float Facing() const { return hero->localScale.x; }

  // Declared before the engine and so destroyed after it: the engine is given this directory's
  // path.
  testing_support::TempDir data;
  std::unique_ptr<eng::Engine> engine;
  eng::Input* input = nullptr;
  // This and the component pointers below belong to the loaded level and must be looked up again
  // once it is left.
  eng::GameObject* hero = nullptr;
  Character* character = nullptr;
  PlayerAKWeapon* rifle = nullptr;
  PlayerHealthBehaviour* health = nullptr;
  HeroEvents* events = nullptr;
};

}  // namespace game::testing
