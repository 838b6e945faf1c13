/*
 * Puts together a hero with just enough parts to run its animation: a sprite renderer, an animator
 * with the game's controller, the feed that writes the animator's parameters, and a driver that
 * calls the feed. A test sets the driver's fields, runs frames, and reads the result by state with
 * In or by picture with Shown.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/anim_setup.h"
#include "engine/anim/animator.h"
#include "engine/app/app_options.h"
#include "engine/app/engine_modules.h"
#include "engine/content/asset_store.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/player/player_animation_system.h"
#include "support/test_engine.h"

namespace anim_test {

// Plays the part of the character controller: hands the hero's state to the animation feed in
// every per-frame update, as the controller does.
class FeedDriver : public eng::Component {
 public:
  // Must be set before the first frame, because Update uses it unchecked.
  eng::Ref<game::PlayerAnimationSystem> feed;
  float velX = 0.0f, velY = 0.0f;
  // The starting values describe a hero standing still, so a test sets only what differs.
  bool grounded = true, jump = false, shooting = false;
  void Update() override { feed->DoUpdate(velX, velY, grounded, jump, shooting); }
};

// The hero's real state machine (content/anim/hero.json) over the game's art, fed every frame.
class HeroMachine : public ::testing::Test {
 protected:
  HeroMachine() {
    engine = testing_support::MakeEngine(RIDGERUN_SOURCE_CONTENT);
    engine->AddSystem(std::make_unique<eng::RenderSystem>(*engine, eng::Screen::Settings{}));
    eng::InstallAnimation(*engine);
    hero = &engine->CreateObject("Hero");
    renderer = &hero->AddComponent<eng::SpriteRenderer>();
    anim = &hero->AddComponent<eng::Animator>();
    anim->controller = &engine->assets().Load<eng::AnimatorController>("anim/hero.json");
    feed = &hero->AddComponent<game::PlayerAnimationSystem>();
    feed->_anim = anim;
    driver = &hero->AddComponent<FeedDriver>();
    driver->feed = feed;
  }

  void Frames(int n) { testing_support::RunFrames(*engine, n); }
  bool In(int layer, const char* state) const {
    return anim->GetCurrentAnimatorStateInfo(layer).shortNameHash == eng::Animator::StringToHash(state);
  }
  // An empty name when there is no sprite lets a prefix check fail instead of reading a missing
  // frame.
  std::string Shown() const { return renderer->sprite ? renderer->sprite.Frame().name : std::string(); }

  std::unique_ptr<eng::Engine> engine;
  eng::GameObject* hero = nullptr;
  eng::SpriteRenderer* renderer = nullptr;
  eng::Animator* anim = nullptr;
  game::PlayerAnimationSystem* feed = nullptr;
  FeedDriver* driver = nullptr;
};

}  // namespace anim_test
