/*
 * Drives the dust controller by hand and watches its two emitters, with no frames run. The fixture
 * makes one emitter for walking and one for jumping and hooks both to the controller; tests then
 * call its methods with the values a frame would give and move the emitters' clocks with Simulate.
 * A clock that keeps its time shows that an emitter was not started again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/render/particle_system.h"
#include "game/player/dust_effect_controller.h"
#include "support/test_engine.h"

namespace anim_test {
namespace {

class DustTest : public ::testing::Test {
 protected:
  DustTest() {
    engine = testing_support::MakeEngine("");
    eng::GameObject& hero = engine->CreateObject("Hero");
    walking = &Emitter("WalkingDust", hero);
    jumping = &Emitter("JumpDust", hero);
    dust = &hero.AddComponent<game::DustEffectController>();
    dust->_walkingDust = walking;
    dust->_jumpDust = jumping;
  }
  eng::ParticleSystem& Emitter(const char* name, eng::GameObject& parent) {
    auto& ps = engine->CreateObject(name, &parent).AddComponent<eng::ParticleSystem>();
    // Otherwise an emitter could be playing before the controller has asked for it.
    ps.playOnAwake = false;
    return ps;
  }

  std::unique_ptr<eng::Engine> engine;
  eng::ParticleSystem* walking = nullptr;
  eng::ParticleSystem* jumping = nullptr;
  game::DustEffectController* dust = nullptr;
};

TEST_F(DustTest, WalkingDustRunsWhileTheHeroRunsOnTheGround) {
  struct Step {
    float x;
    bool grounded;
    bool playing;
  };
  // Frames of a run: start, keep going, stop, run again, take off, a half-speed stick position.
  const Step steps[] = {{0, true, false},  {1, true, true},   {1, true, true},   {-1, true, true},
                        {0, true, false},  {0, true, false},  {-1, true, true},  {-1, false, false},
                        {1, false, false}, {1, true, true},   {0.5f, true, false}};
  // Turning round from 1 to -1 keeps the trail going, while 0.5 counts as not running and ends it.
  for (const Step& s : steps) {
    const float before = walking->time();
    const bool wasPlaying = walking->isPlaying();
    dust->DoUpdateWalkingDust(s.x, s.grounded);
    EXPECT_EQ(walking->isPlaying(), s.playing) << "x " << s.x << " grounded " << s.grounded;
    if (wasPlaying && s.playing) {
      EXPECT_FLOAT_EQ(walking->time(), before) << "a running trail is not restarted";
    }
    // Moves the clock off 0, so a restart in the next step would show as a changed time.
    walking->Simulate(0.1f);
  }
  EXPECT_FALSE(jumping->isPlaying());
}

TEST_F(DustTest, JumpDustBurstsAtTakeOffAndAgainAtLanding) {
  dust->DoUpdateJumpDust(false);
  EXPECT_FALSE(jumping->isPlaying()) << "no change from the first value";
  dust->DoUpdateJumpDust(true);
  EXPECT_TRUE(jumping->isPlaying());
  EXPECT_TRUE(dust->currentJump);
  jumping->Simulate(0.05f);
  dust->DoUpdateJumpDust(true);
  EXPECT_FLOAT_EQ(jumping->time(), 0.05f) << "the same flag again changes nothing";
  dust->DoUpdateJumpDust(false);  // the physics step cleared the request
  EXPECT_FALSE(jumping->isPlaying());
  EXPECT_FALSE(dust->currentJump);
  // Landing starts the burst directly, while the jump flag stays false.
  dust->DoLandingDust();
  EXPECT_TRUE(jumping->isPlaying());
  EXPECT_FALSE(walking->isPlaying());
}

TEST_F(DustTest, WithoutJumpDustTheJumpAndLandingAreSkipped) {
  dust->_jumpDust = nullptr;
  dust->DoUpdateJumpDust(true);
  // The flag is still followed when there is no emitter to start.
  EXPECT_TRUE(dust->currentJump);
  dust->DoLandingDust();
  dust->DoUpdateJumpDust(false);
  EXPECT_FALSE(dust->currentJump);
  EXPECT_FALSE(jumping->isPlaying());
}

}  // namespace
}  // namespace anim_test
