/*
 * Checks how layer masks and the physics section are read from JSON, and how long debug lines
 * live. The settings are read directly from a project with three added layers, without installing
 * physics on the engine. Bad input is tried from tables: each read has to throw a content error
 * that names the file and the field, so that an author can find the mistake.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/read_context.h"
#include "engine/core/engine.h"
#include "engine/content/project_settings.h"
#include "engine/physics/debug_draw.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_settings.h"
#include "support/test_engine.h"

namespace physics_test {
namespace {

using nlohmann::json;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = testing_support::MakeEngine("");
    // Default holds index 0, so these become 1, 2 and 3 in this order; the bit masks and indices
    // in the tests depend on it.
    for (const char* layer : {"Ground", "Player", "Enemy"}) engine_->project().AddLayer(layer);
  }
  std::unique_ptr<eng::Engine> engine_;
};

TEST_F(SettingsTest, ALayerMaskIsReadFromNamesOrANumber) {
  eng::ReadContext ctx{*engine_, "scenes/x.json", "Hero", "groundMask"};
  eng::LayerMask mask;
  eng::FieldTraits<eng::LayerMask>::Read(mask, json::array({"Ground", "Enemy"}), ctx);
  // Ground is bit 1 and Enemy bit 3, so the mask is 2 + 8 = 10; writing it must give the names
  // back in layer order.
  EXPECT_EQ(mask.bits, (1u << 1) | (1u << 3));
  EXPECT_EQ(eng::FieldTraits<eng::LayerMask>::Write(mask, {*engine_}), json::array({"Ground", "Enemy"}));
  eng::FieldTraits<eng::LayerMask>::Read(mask, 6, ctx);
  EXPECT_EQ(mask.bits, 6u);
  // -1 is the one negative number accepted and stands for every layer.
  eng::FieldTraits<eng::LayerMask>::Read(mask, -1, ctx);
  EXPECT_EQ(mask, eng::LayerMask::Everything());

  // An unknown name, a number inside a name list, a bare string, another negative number, and a
  // bit beyond the 32 a mask holds.
  const json bad[] = {json::array({"Lava"}), json::array({3}), json("Ground"), json(-2), json(1ll << 33)};
  for (const json& j : bad) {
    try {
      eng::FieldTraits<eng::LayerMask>::Read(mask, j, ctx);
      // Reached when the read returns without throwing, which is the failure this loop looks for.
      ADD_FAILURE() << j.dump() << " was taken";
    } catch (const eng::ContentError& e) {
      EXPECT_EQ(e.file(), "scenes/x.json");
      EXPECT_EQ(e.field(), "groundMask");
    }
  }
}

TEST_F(SettingsTest, TheCollisionTableMeetsWhenBothSidesAllow) {
  auto& project = engine_->project();
  // Ground and Default have no entry, which allows everything, while a listed layer allows just
  // the layers it names. Player does not name itself, so two players do not meet.
  project.SetSection("physics", {{"gravity", {0.0, -5.0}}, {"collisions", {{"Player", {"Ground"}}, {"Enemy", {"Ground", "Player"}}}}});
  eng::PhysicsSettings s = eng::ReadPhysicsSettings(project);
  EXPECT_EQ(s.gravity.y, -5.0f);
  const int ground = 1, player = 2, enemy = 3;
  EXPECT_TRUE(s.Meets(player, ground));
  EXPECT_TRUE(s.Meets(ground, player));
  EXPECT_FALSE(s.Meets(player, enemy)) << "the enemy allows the player, the player not the enemy";
  EXPECT_FALSE(s.Meets(player, player));
  EXPECT_TRUE(s.Meets(ground, 0)) << "a layer not in the table meets every layer that allows it";
  // Default would allow the player, but the player's list holds Ground alone.
  EXPECT_FALSE(s.Meets(player, 0));

  struct Bad {
    json physics;
    std::string field;
  };
  // The unknown key is refused rather than ignored. The last number is 2^32 + 8, which would pass
  // as 8 if it were cut to 32 bits before the range check.
  const Bad bad[] = {
      {{{"collisions", {{"Lava", {"Ground"}}}}}, "physics.collisions.Lava"},
      {{{"collisions", {{"Player", {"Lava"}}}}}, "physics.collisions.Player"},
      {{{"collisions", {{"Player", "Ground"}}}}, "physics.collisions.Player"},
      {{{"gravity", {0.0}}}, "physics.gravity"},
      {{{"gravty", {0.0, 1.0}}}, "physics.gravty"},
      {{{"velocityIterations", 0}}, "physics.velocityIterations"},
      {{{"positionIterations", 4294967304ll}}, "physics.positionIterations"},
  };
  for (const Bad& b : bad) {
    project.SetSection("physics", b.physics);
    try {
      eng::ReadPhysicsSettings(project);
      ADD_FAILURE() << b.physics.dump() << " was taken";
    } catch (const eng::ContentError& e) {
      EXPECT_EQ(e.file(), "project.json");
      EXPECT_EQ(e.field(), b.field);
    }
  }
}

TEST_F(SettingsTest, DebugLinesLastOneFrameAndReachTheirListeners) {
  eng::DebugDraw draw(*engine_);
  int heard = 0;
  engine_->Listen<eng::DebugLine>([&](eng::DebugLine&) { ++heard; });
  draw.DrawRay({1.0f, 1.0f}, {0.0f, -0.5f}, {1.0f, 0.0f, 0.0f, 1.0f});
  ASSERT_EQ(draw.lines().size(), 1u);
  // The end point is origin plus direction, (1, 1) + (0, -0.5), with the direction's length kept.
  EXPECT_EQ(draw.lines()[0].to, (eng::Vec2{1.0f, 0.5f}));
  EXPECT_EQ(heard, 1);
  // Called by hand here, since no frames run in this test; it is what empties the list.
  draw.ReadEvents(*engine_);  // the next frame begins
  EXPECT_TRUE(draw.lines().empty());
}

}  // namespace
}  // namespace physics_test
