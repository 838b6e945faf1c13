#pragma once
#include <memory>

#include "engine/app/app_options.h"
#include "engine/app/engine_modules.h"
#include "engine/core/engine.h"
#include "engine/content/project_settings.h"
#include "engine/input/input.h"
#include "engine/input/input_setup.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_setup.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/player/basic_movement_system.h"
#include "game/player/basic_weapon_system.h"
#include "game/player/character.h"
#include "game/player/key_input.h"
#include "game/player/mobile_input.h"

namespace game::testing {

// Counts the movement events it is subscribed to.
class EventCounter : public eng::Component {
 public:
  int jumps = 0;
  int landings = 0;
  void OnJump() { ++jumps; }
  void OnLanded() { ++landings; }
};

// A real engine with input and physics, a flat ground whose top is at y = 0 from x = -20 to 20,
// and a hero (0.5 x 1 box, position at its middle) driven by its Character, with a weapon system
// and handler but no weapon. One frame of 0.02 s runs
// exactly one physics step, before the frame's per-frame updates.
class HeroRig {
 public:
  static constexpr float kSpeed = 3.0f;
  static constexpr float kAirFactor = 0.5f;
  static constexpr float kJumpImpulse = 6.0f;
  static constexpr float kStep = 0.02f;

  enum class Device { Keys, Touch };

  explicit HeroRig(eng::Vec2 start = {0.0f, 0.5f}, Device device = Device::Keys)
      : engine_(eng::CreateEngine(Config())) {
    eng::InstallInput(*engine_, eng::InputSetup{});
    eng::InstallPhysics(*engine_);
    engine_->time().fixedDeltaTime = kStep;
    input = engine_->system<eng::Input>();

    move.speed = kSpeed;
    move.speed_mult = kAirFactor;
    jump.speed = kJumpImpulse;
    ground.offset = {0.2f, 0.0f};
    ground.rayDirection = {0.0f, -1.0f};
    ground.leangth = 0.6f;
    ground.groundMask = eng::LayerMask::Of(Layer("Ground"));
    movement._moveSystem = &move;
    movement._jumpSystem = &jump;
    movement._checkGroundSystem = &ground;

    AddBox("Ground", {0.0f, -0.5f}, {40.0f, 1.0f}, Layer("Ground"));
    hero = engine_->CreateObject("Hero");
    hero->SetLayer(Layer("Player"));
    hero->localPosition = {start.x, start.y, 0.0f};
    body = hero->AddComponent<eng::Rigidbody2D>();
    body->SetFixedRotation(true);
    auto& box = hero->AddComponent<eng::BoxCollider2D>();
    box.friction = 0.0f;
    box.SetSize({0.5f, 1.0f});
    if (device == Device::Keys) {
      keys = hero->AddComponent<KeyInput>();
    } else {
      touch = hero->AddComponent<MobileInput>();
    }
    weapons._weaponHandler = &handler;
    driver = hero->AddComponent<Character>();
    driver->_rigid = body;
    driver->_transform = hero;
    driver->_movementSystem = &movement;
    driver->_weaponSystem = &weapons;
    driver->inp = keys ? eng::Ref<BaseInput>(keys) : eng::Ref<BaseInput>(touch);

    counter = engine_->CreateObject("Listener").AddComponent<EventCounter>();
    jump.SubscribeJump(JumpSystem::JumpHandler::Of<&EventCounter::OnJump>(counter.get()));
    movement.SubscribeSetGroundedTrue(BasicMovementSystem::SetGroundedTrueHandler::Of<&EventCounter::OnLanded>(counter.get()));
  }

  eng::Engine& engine() { return *engine_; }
  int Layer(const char* name) const { return engine_->project().LayerIndex(name); }

  eng::GameObject& AddBox(const char* name, eng::Vec2 center, eng::Vec2 size, int layer) {
    eng::GameObject& o = engine_->CreateObject(name);
    o.SetLayer(layer);
    o.localPosition = {center.x, center.y, 0.0f};
    o.AddComponent<eng::BoxCollider2D>().SetSize(size);
    return o;
  }

  void Frame(float dt = kStep) { engine_->RunFrame(dt); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Key events take effect in the next frame's input phase.
  void Press(eng::Key key) { input->Inject({0, eng::InputDevice::Key, eng::InputAction::Down, key}); }
  void Release(eng::Key key) { input->Inject({0, eng::InputDevice::Key, eng::InputAction::Up, key}); }
  void PressAgain(eng::Key key) {
    Release(key);
    Press(key);
  }
  eng::Vec2 velocity() const { return body->velocity(); }
  eng::Vec2 position() const { return hero->position().xy(); }

  // Declared before the engine: the hero's handles to them outlive it.
  MoveSystem move;
  JumpSystem jump;
  GroundCheckSystem ground;
  BasicMovementSystem movement;
  GrumbekWeaponHandler handler;
  GrumbkWeaponSystem weapons;

 private:
  static eng::EngineConfig Config() {
    eng::EngineConfig c;
    c.contentRoot = RIDGERUN_SOURCE_CONTENT;
    return c;
  }
  std::unique_ptr<eng::Engine> engine_;

 public:
  eng::Input* input = nullptr;  // a subsystem: lives as long as the engine
  eng::Ref<eng::GameObject> hero;
  eng::Ref<eng::Rigidbody2D> body;
  eng::Ref<KeyInput> keys;
  eng::Ref<MobileInput> touch;
  eng::Ref<Character> driver;
  eng::Ref<EventCounter> counter;
};

}  // namespace game::testing
