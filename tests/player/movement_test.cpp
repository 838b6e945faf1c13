#include <gtest/gtest.h>

#include "engine/physics/debug_draw.h"
#include "hero_rig.h"

namespace game::testing {
namespace {

using eng::Key;

// Lets the hero settle on the ground (the first ground check counts as a landing).
void Settle(HeroRig& rig) {
  rig.Frames(5);
  ASSERT_TRUE(rig.movement.IsGrounded());
}

TEST(Movement, HorizontalVelocityIsSetDirectlyWithTheAirFactorAloft) {
  HeroRig rig;
  Settle(rig);
  rig.Press(Key::Right);
  rig.Frame();  // the frame's update reads the intent ...
  rig.Frame();  // ... and the next physics step applies it in full, without acceleration
  EXPECT_FLOAT_EQ(rig.velocity().x, HeroRig::kSpeed);
  rig.Release(Key::Right);
  rig.Frames(2);
  EXPECT_FLOAT_EQ(rig.velocity().x, 0.0f);  // and no momentum either

  HeroRig aloft({0.0f, 8.0f});
  aloft.Press(Key::Left);
  aloft.Frames(3);
  EXPECT_FALSE(aloft.movement.IsGrounded());
  EXPECT_FLOAT_EQ(aloft.velocity().x, -HeroRig::kSpeed * HeroRig::kAirFactor);
  aloft.Release(Key::Left);
  aloft.Frames(2);
  const float x = aloft.position().x;
  aloft.Frames(5);
  EXPECT_FLOAT_EQ(aloft.velocity().x, 0.0f);
  EXPECT_FLOAT_EQ(aloft.position().x, x);  // straight down
  EXPECT_LT(aloft.velocity().y, 0.0f);
}

TEST(Movement, ForwardAndBackwardTogetherMoveBackward) {
  struct Case {
    bool forward, backward;
    float x;
  };
  for (Case c : {Case{false, false, 0.0f}, Case{true, false, 1.0f}, Case{false, true, -1.0f}, Case{true, true, -1.0f}}) {
    HeroRig rig({0.0f, 0.5f}, HeroRig::Device::Touch);
    rig.Frames(3);
    rig.touch->SetPressMoveForward(c.forward);
    rig.touch->SetPressMoveBackward(c.backward);
    rig.Frames(2);
    EXPECT_EQ(rig.movement.GetX(), c.x) << c.forward << c.backward;
    EXPECT_FLOAT_EQ(rig.velocity().x, c.x * HeroRig::kSpeed) << c.forward << c.backward;
    // The controller turns the hero to its way; standing still keeps the facing it had.
    EXPECT_EQ(rig.hero->localScale.x, c.x < 0.0f ? -1.0f : 1.0f) << c.forward << c.backward;
  }
}

TEST(Movement, AJumpAskedForInTheAirIsIgnoredNotBuffered) {
  HeroRig rig({0.0f, 3.0f});
  rig.Frame();
  ASSERT_FALSE(rig.movement.IsGrounded());
  rig.Press(Key::Space);
  rig.Frame();
  EXPECT_FALSE(rig.jump.jump);
  for (int i = 0; i < 100 && !rig.movement.IsGrounded(); ++i) rig.Frame();
  ASSERT_TRUE(rig.movement.IsGrounded());
  rig.Frames(20);
  EXPECT_EQ(rig.counter->jumps, 0);
  EXPECT_NEAR(rig.position().y, 0.5f, 0.05f);
}

TEST(Movement, ASecondJumpWhileTheRaysStillHitAddsASecondImpulse) {
  HeroRig rig;
  Settle(rig);
  rig.Press(Key::Space);
  rig.Frame();  // requested
  EXPECT_TRUE(rig.jump.jump);
  rig.PressAgain(Key::Space);
  rig.Frame();  // first impulse; this step's ground check still hit, so the new press is taken
  EXPECT_EQ(rig.counter->jumps, 1);
  const float afterFirst = rig.velocity().y;
  EXPECT_NEAR(afterFirst, HeroRig::kJumpImpulse, 0.5f);
  EXPECT_TRUE(rig.jump.jump);
  rig.Frame();  // the rays miss now, and the pending jump still goes out
  EXPECT_FALSE(rig.movement.IsGrounded());
  EXPECT_EQ(rig.counter->jumps, 2);
  EXPECT_NEAR(rig.velocity().y, afterFirst + HeroRig::kJumpImpulse, 0.5f);
}

TEST(Movement, TwoRequestsBeforeOnePhysicsStepGiveOneImpulse) {
  HeroRig rig;
  Settle(rig);
  rig.Press(Key::Space);
  rig.Frame(0.0f);  // frames without a physics step
  rig.PressAgain(Key::Space);
  rig.Frame(0.0f);
  EXPECT_TRUE(rig.jump.jump);
  EXPECT_EQ(rig.counter->jumps, 0);
  rig.Frame();
  EXPECT_EQ(rig.counter->jumps, 1);
  EXPECT_NEAR(rig.velocity().y, HeroRig::kJumpImpulse, 0.5f);
  rig.Frames(3);
  EXPECT_EQ(rig.counter->jumps, 1);
}

TEST(Movement, LandingIsRaisedOnceAndStandingRaisesNothing) {
  HeroRig rig({0.0f, 2.0f});
  rig.Frames(120);
  EXPECT_TRUE(rig.movement.IsGrounded());
  EXPECT_EQ(rig.counter->landings, 1);
  rig.Press(Key::Space);
  rig.Frames(120);
  EXPECT_EQ(rig.counter->jumps, 1);
  EXPECT_EQ(rig.counter->landings, 2);
}

// Two platforms with a gap between x = 0 and x = 2, and one on a layer outside the mask.
TEST(GroundCheck, OneRayIsEnoughAndOnlyMaskedLayersCount) {
  HeroRig rig({-10.0f, 0.5f});
  rig.engine().Destroy(*rig.engine().FindObject("Ground"));
  rig.AddBox("Left", {-5.0f, -0.5f}, {10.0f, 1.0f}, rig.Layer("Ground"));
  rig.AddBox("Right", {4.5f, -0.5f}, {5.0f, 1.0f}, rig.Layer("Ground"));
  rig.AddBox("NotGround", {12.0f, -0.5f}, {4.0f, 1.0f}, rig.Layer("Enemy"));
  rig.Frame();
  eng::GameObject& probe = rig.engine().CreateObject("Probe");
  struct Case {
    eng::Vec2 at;
    bool grounded;
  };
  const Case cases[] = {
      {{-1.0f, 0.5f}, true},   // both rays
      {{0.1f, 0.5f}, true},    // only the ray at x = -0.1
      {{1.9f, 0.5f}, true},    // only the ray at x = 2.1
      {{1.0f, 0.5f}, false},   // over the gap
      {{-1.0f, 0.7f}, false},  // rays end above the ground
      {{12.0f, 0.5f}, false},  // a layer the mask leaves out
  };
  for (const Case& c : cases) {
    probe.localPosition = {c.at.x, c.at.y, 0.0f};
    EXPECT_EQ(rig.ground.IsGrounded(probe), c.grounded) << c.at.x << ", " << c.at.y;
  }
}

TEST(GroundCheck, DebugRaysAreDrawnRedOnAHitAndGreenOnAMiss) {
  HeroRig rig({0.0f, 0.5f});
  rig.engine().Destroy(*rig.engine().FindObject("Ground"));
  rig.AddBox("Left", {-5.0f, -0.5f}, {10.0f, 1.0f}, rig.Layer("Ground"));
  rig.hero->localPosition = {0.1f, 0.5f, 0.0f};
  rig.Frame();  // a ground check without drawing
  auto& debug = *rig.engine().system<eng::DebugDraw>();
  rig.Frame(0.0f);
  EXPECT_TRUE(debug.lines().empty());

  rig.ground.drawDebugRaycasts = true;
  rig.Frame();
  ASSERT_EQ(debug.lines().size(), 2u);
  const eng::Vec2 p = rig.position();
  const eng::DebugLine& first = debug.lines()[0];  // from p + offset: past the edge
  const eng::DebugLine& second = debug.lines()[1];
  EXPECT_FLOAT_EQ(first.from.x, p.x + 0.2f);
  EXPECT_FLOAT_EQ(first.to.y, first.from.y - 0.6f);
  EXPECT_EQ(first.color, (eng::Color{0.0f, 1.0f, 0.0f, 1.0f}));
  EXPECT_FLOAT_EQ(second.from.x, p.x - 0.2f);
  EXPECT_EQ(second.color, (eng::Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

}  // namespace
}  // namespace game::testing
