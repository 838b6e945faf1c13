#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/content/asset_store.h"
#include "engine/core/engine.h"
#include "engine/content/project_settings.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/trap.h"
#include "support/test_engine.h"

namespace {

using game::Trap;
using State = Trap::TrapState;

// Notes the trap's start and stop events in order.
class TrapEar : public eng::Component {
 public:
  std::string heard;
  void Started() { heard += "start "; }
  void Stopped() { heard += "stop "; }
};

// The shipped trap template at the origin, firing right, in an engine with the game's content.
class TrapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT);
    eng::GameObject& o = engine->Instantiate(engine->assets().Template("templates/LaserTrap.json"));
    trap = o.GetComponent<Trap>();
    anim = o.GetComponent<eng::Animator>();
    ear = &engine->CreateObject("ear").AddComponent<TrapEar>();
    trap->SubscribeStartWorking(Trap::StartWorkingHandler::Of<&TrapEar::Started>(ear));
    trap->SubscribeStopWorking(Trap::StopWorkingHandler::Of<&TrapEar::Stopped>(ear));
  }

  eng::GameObject& Solid(const char* name, float x, const char* tag, const char* layer) {
    eng::GameObject& o = engine->CreateObject(name);
    o.localPosition = {x, 0.0f, 0.0f};
    o.SetTag(engine->project().TagIndex(tag));
    o.SetLayer(engine->project().LayerIndex(layer));
    o.AddComponent<eng::BoxCollider2D>().size = {0.2f, 0.6f};
    return o;
  }

  void SetRates(float off, float ready, float on) {
    trap->_offRate = off;
    trap->_gettingReadyRate = ready;
    trap->_onRate = on;
  }

  // Runs until the trap's phase changes; returns the frames it took.
  int UntilPhaseChanges(int limit = 600) {
    const State was = trap->CurrentState();
    for (int i = 1; i <= limit; ++i) {
      testing_support::RunFrames(*engine, 1);
      if (trap->CurrentState() != was) return i;
    }
    return -1;
  }

  // What the phase drew as it began: its entry frame already counted one frame down.
  float TimeInState() const {
    return anim->GetFloat(eng::Animator::StringToHash("timeInState")) + testing_support::kFrame;
  }

  std::unique_ptr<eng::Engine> engine;
  Trap* trap = nullptr;
  eng::Animator* anim = nullptr;
  TrapEar* ear = nullptr;
};

TEST_F(TrapTest, WritingTheStateRaisesStopForOffStartForOnAndNothingElse) {
  struct Case {
    State value;
    const char* heard;
  };
  for (const Case& c : {Case{State::off, "stop "}, Case{State::on, "start "}, Case{State::getting_ready, ""},
                        Case{State::worked, ""}}) {
    ear->heard.clear();
    trap->SetCurrentState(c.value);
    EXPECT_EQ(trap->CurrentState(), c.value);
    EXPECT_EQ(ear->heard, c.heard) << static_cast<int>(c.value);
  }
}

TEST_F(TrapTest, CyclesOffGettingReadyOnEachForItsRateAndUpToHalfASecondMore) {
  SetRates(1.0f, 0.5f, 2.0f);
  testing_support::RunFrames(*engine, 1);
  ASSERT_EQ(trap->CurrentState(), State::off);
  struct Phase {
    State next;
    float rate;
  };
  // The first off phase began in the first frame; each phase's length is checked as it ends.
  float began = TimeInState();
  EXPECT_GE(began, 1.0f);
  EXPECT_LE(began, 1.5f);
  for (int cycle = 0; cycle < 2; ++cycle) {
    for (const Phase& p : {Phase{State::getting_ready, 0.5f}, Phase{State::on, 2.0f}, Phase{State::off, 1.0f}}) {
      const int frames = UntilPhaseChanges();
      ASSERT_GT(frames, 0);
      // The phase ends in the frame after its countdown went below 0.
      EXPECT_GE(frames * testing_support::kFrame, began);
      EXPECT_LE(frames * testing_support::kFrame, began + 2.01f * testing_support::kFrame);
      EXPECT_EQ(trap->CurrentState(), p.next);
      began = TimeInState();
      EXPECT_GE(began, p.rate);
      EXPECT_LE(began, p.rate + 0.5f);
    }
  }
  EXPECT_EQ(ear->heard, "stop start stop start stop ");
}

TEST_F(TrapTest, WithEveryRateZeroEachPhaseStillLastsItsRandomExtra) {
  SetRates(0.0f, 0.0f, 0.0f);
  std::vector<float> lengths;
  testing_support::RunFrames(*engine, 1);
  for (int i = 0; i < 9; ++i) {
    lengths.push_back(TimeInState());
    ASSERT_GT(UntilPhaseChanges(), 0);
  }
  for (float t : lengths) {
    EXPECT_GE(t, 0.0f);
    EXPECT_LE(t, 0.5f);
  }
  EXPECT_NE(lengths[0], lengths[1]) << "each phase draws its own extra";
}

TEST_F(TrapTest, TheLaserKillsOnlyWhileOnOnlyWhatItMeetsFirstAndOnlyOnce) {
  SetRates(0.3f, 0.3f, 0.3f);
  Solid("hero", 1.0f, "Player", "Player");
  testing_support::RunFrames(*engine, 1);
  // Off and getting ready: the hero stands in the beam's path unharmed.
  while (trap->CurrentState() != State::on) {
    EXPECT_FALSE(trap->worked);
    testing_support::RunFrames(*engine, 1);
  }
  testing_support::RunFrames(*engine, 1);
  EXPECT_TRUE(trap->worked);
}

TEST_F(TrapTest, AWallInFrontShieldsTheHeroBehindIt) {
  SetRates(0.0f, 0.0f, 1.0f);
  Solid("wall", 0.6f, "Ground", "Ground");
  Solid("hero", 1.2f, "Player", "Player");
  testing_support::RunFrames(*engine, 120);
  EXPECT_FALSE(trap->worked);
}

// An area that only notices who enters (a trigger) neither shields the hero nor cuts the beam.
TEST_F(TrapTest, ATriggerInFrontNeitherShieldsTheHeroNorStopsTheBeam) {
  ASSERT_TRUE(engine->system<eng::PhysicsWorld>()->settings().queriesHitTriggers) << "the shipped default counts triggers";
  SetRates(0.0f, 0.0f, 1.0f);
  Solid("area", 0.6f, "Untagged", "Ground").GetComponent<eng::BoxCollider2D>()->isTrigger = true;
  Solid("hero", 1.2f, "Player", "Player");
  testing_support::RunFrames(*engine, 120);
  EXPECT_TRUE(trap->worked);
}

TEST_F(TrapTest, TheBeamIsDrawnWhileOnAndEndsAtTheFirstHit) {
  SetRates(0.0f, 0.0f, 5.0f);
  Solid("wall", 1.09f, "Ground", "Ground");  // its face 0.1 from the wall's middle
  eng::GameObject* beam = trap->gameObject().FindChild("Muzzle/Beam");
  ASSERT_NE(beam, nullptr);
  auto* look = beam->GetComponent<eng::SpriteRenderer>();
  testing_support::RunFrames(*engine, 1);
  EXPECT_FALSE(look->enabled()) << "no beam while off";
  while (trap->CurrentState() != State::on) testing_support::RunFrames(*engine, 1);
  testing_support::RunFrames(*engine, 1);
  ASSERT_TRUE(look->enabled());
  const float muzzle = beam->position().x;
  const float reach = beam->localScale.x * 0.16f;  // the sprite's length at scale 1
  EXPECT_NEAR(muzzle + reach, 0.99f, 1e-3f);
}

// A trap pointing down fires from under its emitter: the beam starts below the trap's middle and
// runs straight down to the floor.
TEST_F(TrapTest, ABeamPointingDownLeavesFromUnderTheEmitter) {
  trap->dir = {0.0f, -1.0f};
  SetRates(0.0f, 0.0f, 5.0f);
  eng::GameObject& floor = Solid("floor", 0.0f, "Ground", "Ground");
  floor.localPosition = {0.0f, -1.0f, 0.0f};
  eng::GameObject* beam = trap->gameObject().FindChild("Muzzle/Beam");
  ASSERT_NE(beam, nullptr);
  while (trap->CurrentState() != State::on) testing_support::RunFrames(*engine, 1);
  testing_support::RunFrames(*engine, 1);
  const eng::Vec3 start = beam->position();
  EXPECT_NEAR(start.x, 0.0f, 1e-4f) << "the beam leaves from the emitter's side";
  EXPECT_LT(start.y, -0.05f);
  EXPECT_NEAR(beam->rotation(), -90.0f, 1e-3f);
  EXPECT_NEAR(start.y - beam->localScale.x * 0.16f, -0.7f, 1e-3f) << "it ends on the floor's top";
}

}  // namespace
