/*
 * Drives a patrolling enemy by hand and checks where it turns, which way it faces and what it does
 * to the body's velocity. The fixture sets the patrol's fields first, and Begin then runs the
 * frame in which the two end points are worked out from the start position and the distance. After
 * that the tests call DoPatrol directly and move the body themselves, so most checks need no
 * further frames.
 */
#include <gtest/gtest.h>

#include "engine/app/app_options.h"
#include "engine/app/engine_modules.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_setup.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/enemies/patrol_behaviour.h"
#include "support/test_engine.h"

namespace {

using game::PatrolBehaviour;

// An enemy body at x = 2 that patrols 1 unit either side at 0.5 units a second.
class PatrolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = testing_support::MakeEngine("");
    eng::InstallPhysics(*engine);
    body = &engine->CreateObject("enemy");
    body->localPosition = {2.0f, 0.0f, 0.0f};
    // Starting at -1 means that a scale of 1 after the first step must have been set by the
    // patrol.
    body->localScale = {-1.0f, 1.0f, 1.0f};  // the template faces left
    rigid = &body->AddComponent<eng::Rigidbody2D>();
    patrol = &body->AddComponent<PatrolBehaviour>();
    patrol->_transform = body;
    patrol->_rigid = rigid;
    patrol->distance = 1.0f;
    patrol->speedX = 0.5f;
  }
  // Changes to distance have to come before this call: the ends are fixed here, at 2 + 1 = 3 and 2
  // - 1 = 1 with the values above.
  void Begin() { testing_support::RunFrames(*engine, 1); }
  void At(float x) { body->localPosition.x = x; }

  std::unique_ptr<eng::Engine> engine;
  eng::GameObject* body = nullptr;
  eng::Rigidbody2D* rigid = nullptr;
  PatrolBehaviour* patrol = nullptr;
};

TEST_F(PatrolTest, TheSpanIsFixedAtSetUpAndTheFirstStepGoesRight) {
  Begin();
  EXPECT_EQ(patrol->rightPoint, (eng::Vec2{3.0f, 0.0f}));
  EXPECT_EQ(patrol->leftPoint, (eng::Vec2{1.0f, 0.0f}));
  patrol->DoPatrol();
  EXPECT_EQ(patrol->direction.x, 1.0f);
  EXPECT_EQ(body->localScale.x, 1.0f) << "faces right whichever way the template faced";
  EXPECT_FLOAT_EQ(rigid->velocity().x, 0.5f);
  // Carried away, it keeps the old span and walks back toward it.
  At(10.0f);
  patrol->DoPatrol();
  EXPECT_EQ(patrol->rightPoint.x, 3.0f);
  EXPECT_EQ(patrol->direction.x, -1.0f);
}

TEST_F(PatrolTest, TurnsAtOrPastEitherEndAndKeepsItsWayBetween) {
  Begin();
  struct Case {
    const char* name;
    float from;  // direction before the step
    float x;
    float to;
  };
  for (const Case& c : {Case{"on the right end", 1.0f, 3.0f, -1.0f}, Case{"past the right end", 1.0f, 3.5f, -1.0f},
                        Case{"on the left end", -1.0f, 1.0f, 1.0f}, Case{"past the left end", -1.0f, 0.2f, 1.0f},
                        Case{"between, going left", -1.0f, 2.5f, -1.0f},
                        Case{"between, going right", 1.0f, 1.5f, 1.0f}}) {
    // Direction and position are both overwritten, so no case depends on the one before it. From
    // 3.5 going right, for example, the step must give direction -1, scale -1 and velocity 0.5 *
    // -1 = -0.5.
    patrol->direction = {c.from, 0.0f};
    At(c.x);
    patrol->DoPatrol();
    EXPECT_EQ(patrol->direction.x, c.to) << c.name;
    EXPECT_EQ(body->localScale.x, c.to) << c.name;
    EXPECT_FLOAT_EQ(rigid->velocity().x, 0.5f * c.to) << c.name;
  }
}

TEST_F(PatrolTest, WithNoDistanceItHoversAboutWhereItStarted) {
  patrol->distance = 0.0f;
  Begin();
  float x = body->position().x;
  float lowest = x, highest = x;
  int turns = 0;
  // The first step goes right, so starting from 1 keeps it from being counted as a turn.
  float was = 1.0f;
  for (int i = 0; i < 60; ++i) {
    patrol->DoPatrol();
    if (patrol->direction.x != was) ++turns;
    was = patrol->direction.x;
    // DoPatrol sets a velocity; the body moves in this frame, by about 0.5 / 60 = 0.008 units. The
    // tolerance of 0.05 therefore allows roughly six frames of travel from the start.
    testing_support::RunFrames(*engine, 1);
    x = body->position().x;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
  }
  EXPECT_GT(turns, 10);
  EXPECT_NEAR(lowest, 2.0f, 0.05f);
  EXPECT_NEAR(highest, 2.0f, 0.05f);
}

// No frame runs after the fall is set, so gravity cannot alter y, and -3 must survive both calls
// exactly.
TEST_F(PatrolTest, WalkingAndStoppingLeaveTheFallAlone) {
  Begin();
  rigid->SetVelocity({0.0f, -3.0f});
  patrol->DoPatrol();
  EXPECT_FLOAT_EQ(rigid->velocity().y, -3.0f);
  patrol->Stop();
  EXPECT_FLOAT_EQ(rigid->velocity().x, 0.0f);
  EXPECT_FLOAT_EQ(rigid->velocity().y, -3.0f);
}

}  // namespace
