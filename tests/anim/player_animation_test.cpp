/*
 * Checks that the hero's state machine and the code that feeds it agree: the parameter names and
 * types, the state each motion leads to, the reload-finished event, hits and death. Tests change
 * the driver's fields or call the feed's Do methods, run a few frames, and then look at the state
 * of a layer, the frame shown, or both. The frame tells which layer wins: an upper one covers the
 * base layer while it has something to show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hero_machine.h"

namespace anim_test {
namespace {

using game::PlayerAnimationSystem;

int Id(const char* name) { return eng::Animator::StringToHash(name); }

TEST_F(HeroMachine, HasTheParametersLayersAndReloadStateTheGameWrites) {
  const eng::AnimatorController& c = *anim->controller;
  struct Want {
    const char* name;
    eng::AnimatorParameterType type;
  };
  using T = eng::AnimatorParameterType;
  for (const Want& w : {Want{"velX", T::Float}, Want{"velY", T::Float}, Want{"jump", T::Bool},
                        Want{"is_grounded", T::Bool}, Want{"is_shooting", T::Bool}, Want{"reload", T::Trigger},
                        Want{"dead", T::Trigger}, Want{"hit", T::Trigger}}) {
    const int index = c.FindParameter(Id(w.name));
    // A missing parameter gives a negative index, so the test must stop here before indexing the
    // list.
    ASSERT_GE(index, 0) << w.name;
    EXPECT_EQ(c.parameters[index].type, w.type) << w.name;
  }
  ASSERT_GE(c.layers.size(), 4u);
  EXPECT_GE(c.FindState(1, feed->reload_id), 0) << "layer 1 needs a state named \"reload\"";
  // Every frame of every clip was found in the hero's sheet.
  for (const auto& layer : c.layers) {
    for (const auto& state : layer.states) {
      EXPECT_EQ(state.clip.sprites.size(), state.clip.frames.size()) << state.name;
    }
  }
}

struct Motion {
  const char* name;
  float velX, velY;
  bool grounded, jump;
  const char* state;   // of layer 0 after a few frames
  const char* frame;   // prefix of the frame shown
};

class HeroMotionTest : public HeroMachine, public ::testing::WithParamInterface<Motion> {};

TEST_P(HeroMotionTest, BaseLayerFollowsTheMotion) {
  const Motion& m = GetParam();
  // Lets the machine settle on the driver's standing values, so the motion set next starts from
  // there.
  Frames(2);
  driver->velX = m.velX;
  driver->velY = m.velY;
  driver->grounded = m.grounded;
  driver->jump = m.jump;
  Frames(3);
  EXPECT_TRUE(In(0, m.state)) << m.name;
  // rfind from position 0 finds the prefix only at the very start, so run_2 would pass for run_.
  EXPECT_EQ(Shown().rfind(m.frame, 0), 0u) << m.name << " shows " << Shown();
  EXPECT_FLOAT_EQ(anim->GetFloat(feed->velX_id), m.velX);
  EXPECT_FLOAT_EQ(anim->GetFloat(feed->velY_id), m.velY);
  EXPECT_EQ(anim->GetBool(feed->is_grounded_id), m.grounded);
  EXPECT_EQ(anim->GetBool(feed->jump_id), m.jump);
}

INSTANTIATE_TEST_SUITE_P(Hero, HeroMotionTest,
                         ::testing::Values(Motion{"Stands", 0, 0, true, false, "idle", "idle_"},
                                           Motion{"RunsRight", 1, 0, true, false, "run", "run_"},
                                           Motion{"RunsLeft", -1, 0, true, false, "run", "run_"},
                                           Motion{"TakesOff", 0, 0, true, true, "jump", "jump"},
                                           Motion{"Rises", 1, 4, false, false, "jump", "jump"},
                                           Motion{"Falls", 0, -3, false, false, "fall", "fall"}),
                         [](const ::testing::TestParamInfo<Motion>& info) { return std::string(info.param.name); });

TEST_F(HeroMachine, LandingEndsTheFallAndRunningResumes) {
  driver->grounded = false;
  driver->velY = -3.0f;
  Frames(3);
  // Without this the last check could pass on a hero that had not fallen.
  ASSERT_TRUE(In(0, "fall"));
  driver->grounded = true;
  driver->velY = 0.0f;
  driver->velX = 1.0f;
  Frames(3);
  EXPECT_TRUE(In(0, "run"));
}

// Hears the reload-finished event, noting the frame.
class ReloadEar : public eng::Component {
 public:
  std::vector<std::uint64_t> frames;
  void Heard() { frames.push_back(engine().time().frameCount); }
};

TEST_F(HeroMachine, ReloadFinishedIsRaisedInEveryFramePastNinetyPercent) {
  auto& ear = engine->CreateObject("Rifle").AddComponent<ReloadEar>();
  const auto handler = PlayerAnimationSystem::FinishReloadHandler::Of<&ReloadEar::Heard>(&ear);
  PlayerAnimationSystem::SubscribeFinishReload(handler);
  Frames(2);
  feed->DoReload();

  // What the feed sees in each frame: the upper layer as it stood when DoUpdate read it.
  std::vector<std::uint64_t> expected;
  bool left = false;
  for (int i = 0; i < 90; ++i) {
    // Read before the frame runs, because the feed reads the layer during its update and so sees
    // the state the last frame left. The frame number is taken afterwards, when it equals the one
    // Heard noted.
    const eng::AnimatorStateInfo upper = anim->GetCurrentAnimatorStateInfo(1);
    const bool past = upper.shortNameHash == feed->reload_id && upper.normalizedTime > 0.9f;
    Frames(1);
    if (past) expected.push_back(engine->time().frameCount);
    // Before the reload has passed 90 % the layer may not have entered it yet, so only a later
    // absence counts as leaving.
    if (!expected.empty() && !In(1, "reload")) left = true;
  }
  // Done before the checks: a failed ASSERT returns at once and would leave the static
  // subscription holding an ear that goes with this test's engine.
  PlayerAnimationSystem::UnsubscribeFinishReload(handler);

  EXPECT_TRUE(left) << "the reload state ends";
  ASSERT_GE(expected.size(), 3u) << "the reload lasts several frames past 90 %";
  EXPECT_EQ(ear.frames, expected);
  // No gap between the frames: the event comes once per frame, not once per reload.
  for (std::size_t i = 1; i < ear.frames.size(); ++i) EXPECT_EQ(ear.frames[i], ear.frames[i - 1] + 1);
  EXPECT_EQ(Shown().rfind("idle_", 0), 0u) << "the base layer shows again once the reload is over";
}

TEST_F(HeroMachine, AReloadShowsItsFramesOverTheBaseLayer) {
  Frames(2);
  feed->DoReload();
  Frames(2);
  EXPECT_TRUE(In(1, "reload"));
  EXPECT_EQ(Shown().rfind("reload_", 0), 0u) << Shown();
}

TEST_F(HeroMachine, AHitFlashesAndPasses) {
  Frames(2);
  feed->DoTakeDamage();
  Frames(2);
  EXPECT_TRUE(In(3, "flash"));
  EXPECT_EQ(Shown().rfind("hit_", 0), 0u) << Shown();
  Frames(30);
  EXPECT_FALSE(In(3, "flash"));
  EXPECT_EQ(Shown().rfind("idle_", 0), 0u) << Shown();
}

TEST_F(HeroMachine, DeathSilencesTheUpperLayersAndTheParametersGoOn) {
  // Gives an upper layer something to show, so that its silence after death is a real change.
  driver->shooting = true;
  Frames(3);
  ASSERT_EQ(Shown().rfind("shoot_", 0), 0u) << Shown();

  feed->DoDeath();
  // Read before a frame runs, while the trigger is still pending.
  EXPECT_TRUE(anim->GetBool(feed->dead_id));
  feed->DoTakeDamage();
  feed->DoReload();
  Frames(3);
  for (int layer = 1; layer <= 3; ++layer) EXPECT_FLOAT_EQ(anim->GetLayerWeight(layer), 0.0f) << layer;
  EXPECT_TRUE(In(0, "dead"));
  EXPECT_EQ(Shown().rfind("death_", 0), 0u) << "only the base layer shows: " << Shown();

  driver->velX = 1.0f;
  driver->velY = -2.0f;
  // Long enough for the clip to reach its end; the new velocities must reach the parameters
  // without ending the death.
  Frames(60);
  EXPECT_FLOAT_EQ(anim->GetFloat(feed->velX_id), 1.0f);
  EXPECT_FLOAT_EQ(anim->GetFloat(feed->velY_id), -2.0f);
  EXPECT_TRUE(In(0, "dead")) << "nothing leaves the dead state";
  EXPECT_EQ(Shown(), "death_3") << "the death clip holds its last frame";
}

}  // namespace
}  // namespace anim_test
