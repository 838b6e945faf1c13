/*
 * Builds a small physics engine for each test and gives tests short helpers to fill it with boxes
 * and bodies. Project layers, tags and the physics section are set first, then physics and the
 * tile map support are installed on the engine. Tests make objects with Box, may turn them into
 * moving bodies with Body, run time with Frames and query through physics(). The log component
 * records trigger notices in a vector the test owns.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/app_options.h"
#include "engine/app/engine_modules.h"
#include "engine/core/engine.h"
#include "engine/content/project_settings.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_setup.h"
#include "engine/tiled/tiled_setup.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "support/test_engine.h"

namespace physics_test {

// Writes every trigger notice its object gets as "<step> <object> <notice> <other>".
struct NoticeLog : eng::Component {
  // Must point at the test's vector before the first notice arrives, because Record writes through
  // it without a null check.
  std::vector<std::string>* out = nullptr;
  void Record(const char* what, eng::Collider2D& other) {
    out->push_back(std::to_string(engine().time().fixedTime) + " " + gameObject().name + " " + what + " " +
                   other.gameObject().name);
  }
  void OnTriggerEnter2D(eng::Collider2D& other) override { Record("enter", other); }
  void OnTriggerStay2D(eng::Collider2D& other) override { Record("stay", other); }
  void OnTriggerExit2D(eng::Collider2D& other) override { Record("exit", other); }
};

// An engine with layers Default, Ground, Player, Ghost (meets nothing), Trigger and physics.
class PhysicsFixture : public ::testing::Test {
 public:
  // `settings` adds to (or replaces) the physics section's keys.
  static std::unique_ptr<eng::Engine> MakePhysicsEngine(const nlohmann::json& settings = nlohmann::json::object()) {
    auto engine = testing_support::MakeEngine("");
    auto& project = engine->project();
    for (const char* layer : {"Ground", "Player", "Ghost", "Trigger"}) project.AddLayer(layer);
    project.AddTag("Ground");
    nlohmann::json section = {{"gravity", {0.0, -10.0}}, {"collisions", {{"Ghost", nlohmann::json::array()}}}};
    // The update is shallow: passing a "collisions" key replaces the whole table, so Ghost's empty
    // list must be repeated if it is still wanted.
    section.update(settings);
    project.SetSection("physics", section);
    eng::InstallPhysics(*engine);
    eng::InstallTiled(*engine);
    // At 60 steps a second, 30 steps cover half a simulated second, which the tests' expected
    // distances rely on.
    engine->time().fixedDeltaTime = 1.0f / 60.0f;
    return engine;
  }

 protected:
  void SetUp() override { engine_ = MakePhysicsEngine(); }

  eng::Engine& engine() { return *engine_; }
  eng::PhysicsWorld& physics() { return *engine_->system<eng::PhysicsWorld>(); }
  int Layer(const char* name) { return engine_->project().LayerIndex(name); }
  void Frames(int n) { testing_support::RunFrames(*engine_, n); }

  eng::GameObject& Box(const std::string& name, eng::Vec2 at, eng::Vec2 size, const char* layer,
                       bool trigger = false) {
    eng::GameObject& o = engine_->CreateObject(name);
    o.localPosition = {at.x, at.y, 0.0f};
    o.SetLayer(Layer(layer));
    auto& c = o.AddComponent<eng::BoxCollider2D>();
    c.size = size;
    c.isTrigger = trigger;
    return o;
  }
  // Rotation is locked so that a box lands flat and its resting height follows from its size
  // alone.
  eng::Rigidbody2D& Body(eng::GameObject& o, eng::BodyType type, float gravityScale = 1.0f) {
    auto& rb = o.AddComponent<eng::Rigidbody2D>();
    rb.bodyType = type;
    rb.gravityScale = gravityScale;
    rb.fixedRotation = true;
    return rb;
  }

  // A test may assign a new engine here; references to objects of the old one must not be used
  // afterwards.
  std::unique_ptr<eng::Engine> engine_;
};

}  // namespace physics_test
