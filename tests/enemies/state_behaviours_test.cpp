/*
 * Tests the behaviours attached to animator states by running them in a small machine of the
 * test's own. Machine fills in the variable parts of the JSON text, Build writes it to a temporary
 * directory and sets up an enemy around it, and Go switches state through the "go" parameter and
 * runs one frame. Results are read back from the animator's parameters and from the patrol, body
 * and layer of the enemy. Since Go's own frame already counts as time in the new state, the
 * expected frame counts include it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/anim_setup.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/app/app_options.h"
#include "engine/app/engine_modules.h"
#include "engine/content/asset_store.h"
#include "engine/core/engine.h"
#include "engine/content/project_settings.h"
#include "engine/physics/physics_setup.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/enemies/death_behavior.h"
#include "game/enemies/patrol_behaviour.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

// Parameters and states are both addressed by this hash, so it serves the setters, the getters and
// In.
int ParamId(const char* name) { return eng::Animator::StringToHash(name); }

// Every state is reached from any other by setting "go" to its number.
constexpr const char* kBehaviourMachine = R"({
  "type": "AnimatorController",
  "parameters": [{"name": "go", "type": "int"}, {"name": "timeInState", "type": "float"},
                 {"name": "wink", "type": "trigger"}, {"name": "teasing", "type": "TEASING"},
                 {"name": "state", "type": "int"}, {"name": "dead_anim", "type": "int"}],
  "layers": [{"name": "Base", "defaultState": "rest", "anyState": [
      {"to": "idle", "conditions": [{"parameter": "go", "mode": "equals", "threshold": 1}], "canTransitionToSelf": false},
      {"to": "tease", "conditions": [{"parameter": "go", "mode": "equals", "threshold": 2}], "canTransitionToSelf": false},
      {"to": "first", "conditions": [{"parameter": "go", "mode": "equals", "threshold": 3}], "canTransitionToSelf": false},
      {"to": "dead", "conditions": [{"parameter": "go", "mode": "equals", "threshold": 4}], "canTransitionToSelf": false},
      {"to": "walk", "conditions": [{"parameter": "go", "mode": "equals", "threshold": 5}], "canTransitionToSelf": false},
      {"to": "rest", "conditions": [{"parameter": "go", "mode": "equals", "threshold": 0}], "canTransitionToSelf": false}],
    "states": [
      {"name": "rest"},
      {"name": "idle", "behaviours": [{"type": "Idle"}, {"type": "Cnd_time_in_state"}, {"type": "Cnd_check_if_teasing"},
                                       {"type": "Cnd_if_wink", "time_next_wink": WINK, "time_wink_rate": 0.5}]},
      {"name": "walk", "behaviours": [{"type": "Walk"}, {"type": "Cnd_time_in_state"}]},
      {"name": "tease", "behaviours": [{"type": "TEASER"}]},
      {"name": "first", "behaviours": [{"type": "Cnd_wich_state_go_first"}]},
      {"name": "dead", "behaviours": [{"type": "Dead"}]}]}]})";

// The placeholders are upper case and the search is case-sensitive, so "teasing" in the text is
// left alone. WINK stands without quotes and becomes a JSON number, such as 0.500000 for 0.5f. A
// key that is not in the text makes replace throw, because find then returns npos.
std::string Machine(const char* teasing, const char* teaser, float firstWink) {
  std::string s = kBehaviourMachine;
  auto put = [&s](const std::string& key, const std::string& value) { s.replace(s.find(key), key.size(), value); };
  put("TEASING", teasing);
  put("TEASER", teaser);
  put("WINK", std::to_string(firstWink));
  return s;
}

// An enemy whose machine sits on a child of the body that holds its patrol and death.
class StateBehaviours : public ::testing::Test {
 protected:
  // Both files are written before the engine that reads them is made. A test may call this again:
  // it replaces the engine and reassigns the raw pointers, which would otherwise point into the
  // old one.
  void Build(const std::string& machine, std::uint64_t seed = 1) {
    dir.Write("project.json", R"({"layers": ["Default", "Enemy", "Enemy_Dead"]})");
    dir.Write("anim/enemy.json", machine);
    engine = testing_support::MakeEngine(dir.path(), "", seed);
    eng::InstallAnimation(*engine);
    eng::InstallPhysics(*engine);
    enemy = &engine->CreateObject("enemy");
    enemy->SetLayer(engine->project().LayerIndex("Enemy"));
    rigid = &enemy->AddComponent<eng::Rigidbody2D>();
    // There is no ground here, so without this the enemy would fall during the longer runs.
    rigid->SetGravityScale(0.0f);
    patrol = &enemy->AddComponent<game::PatrolBehaviour>();
    patrol->_transform = enemy;
    patrol->_rigid = rigid;
    // The length of a spell in seconds: time_in_state is reloaded with it on entering idle or
    // walk.
    patrol->rate = 1.0f;
    patrol->distance = 5.0f;
    patrol->speedX = 0.5f;
    death = &enemy->AddComponent<game::DeathBehavior>();
    death->_transform = enemy;
    death->blink_time = 0.1f;
    // The animator is on a child while patrol and death are on its parent, so the behaviours have
    // to reach upwards to find them.
    eng::GameObject& body = engine->CreateObject("Body", enemy);
    anim = &body.AddComponent<eng::Animator>();
    anim->controller = &engine->assets().Load<eng::AnimatorController>("anim/enemy.json");
    Frames(1);
  }
  // The new state is entered within this one frame. Asking for the current state again does
  // nothing, since the transitions have canTransitionToSelf set to false.
  void Go(int state) {
    anim->SetInteger(ParamId("go"), state);
    Frames(1);
  }
  bool In(const char* state) const { return anim->GetCurrentAnimatorStateInfo(0).shortNameHash == ParamId(state); }
  void Frames(int n) { testing_support::RunFrames(*engine, n); }
  // Frames until "wink" is set, clearing it; -1 when it is not set within `limit`.
  int FramesToWink(int limit) {
    // Counting starts at 1, so a wink in the very next frame returns 1. Clearing the trigger lets
    // a following call find the next wink rather than the same one.
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (anim->GetBool(ParamId("wink"))) {
        anim->ResetTrigger(ParamId("wink"));
        return i;
      }
    }
    return -1;
  }

  testing_support::TempDir dir;
  std::unique_ptr<eng::Engine> engine;
  eng::GameObject* enemy = nullptr;
  eng::Rigidbody2D* rigid = nullptr;
  game::PatrolBehaviour* patrol = nullptr;
  game::DeathBehavior* death = nullptr;
  eng::Animator* anim = nullptr;
};

TEST_F(StateBehaviours, IdleAndWalkReloadTheSpellWhichCountsDownPastZero) {
  Build(Machine("bool", "Teasing", 9.0f));
  Go(1);
  ASSERT_TRUE(In("idle"));
  // With the frame inside Go this makes 120 frames, or 2 s, and a spell of 1 s ends at 1 - 2 = -1.
  Frames(119);  // two seconds in the state: one past the spell
  EXPECT_NEAR(anim->GetFloat(ParamId("timeInState")), -1.0f, 1e-3f);
  EXPECT_NEAR(patrol->time_in_state, -1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(rigid->velocity().x, 0.0f) << "idle holds the enemy still";

  Go(5);
  ASSERT_TRUE(In("walk"));
  // The entry frame has already been taken off: 1 - 1/60 is about 0.983.
  EXPECT_NEAR(patrol->time_in_state, 1.0f - testing_support::kFrame, 1e-4f) << "walking reloads the spell";
  EXPECT_FLOAT_EQ(rigid->velocity().x, 0.5f) << "and patrols, starting right";
}

TEST_F(StateBehaviours, AWinkDueAtOnceComesInTheFirstFrameThenEveryRate) {
  Build(Machine("bool", "Teasing", 0.0f));
  Go(1);
  EXPECT_TRUE(anim->GetBool(ParamId("wink"))) << "set in the entry frame";
  anim->ResetTrigger(ParamId("wink"));
  // A rate of 0.5 s is 30 frames, counted from the wink just cleared.
  EXPECT_EQ(FramesToWink(60), 30);
}

TEST_F(StateBehaviours, TheWinkCountdownHoldsWhileItsStateIsInactive) {
  Build(Machine("bool", "Teasing", 0.5f));
  Go(1);
  // 0.5 - 0.3 leaves 0.2 s on the countdown. The 120 frames spent in rest are far longer than
  // that, so a countdown that kept running would have set the trigger.
  Frames(17);  // 18 frames in the state: 0.3 s
  Go(0);
  Frames(120);
  EXPECT_FALSE(anim->GetBool(ParamId("wink")));
  Go(1);
  // 0.2 s were left: 12 frames, the entry frame counting as the first.
  EXPECT_EQ(FramesToWink(60), 11);
}

// 1000 exits should tease about 200 times, and 141 to 259 is accepted. The standard deviation is
// about 12.6, so the margin of 60 is more than four of them.
TEST_F(StateBehaviours, TeasingComesOneExitInFiveAndEndsFalse) {
  Build(Machine("bool", "Teasing", 9.0f));
  int teased = 0;
  const int exits = 1000;
  for (int i = 0; i < exits; ++i) {
    Go(1);
    Go(0);
    // Read after going back to rest, because the draw is made on leaving idle; true adds 1.
    teased += anim->GetBool(ParamId("teasing"));
  }
  EXPECT_GT(teased, exits / 5 - 60);
  EXPECT_LT(teased, exits / 5 + 60);
  // Set to true by hand so that the false found below has to come from leaving the tease state.
  anim->SetBool(ParamId("teasing"), true);
  Go(2);
  Go(0);
  EXPECT_FALSE(anim->GetBool(ParamId("teasing")));
}

TEST_F(StateBehaviours, AGuardsTeaseEndsWithTwo) {
  Build(Machine("int", "TeasingState", 9.0f));
  Go(2);
  // Still 0 inside the state: the 2 is written on the way out.
  EXPECT_EQ(anim->GetInteger(ParamId("teasing")), 0);
  Go(0);
  EXPECT_EQ(anim->GetInteger(ParamId("teasing")), 2);
}

TEST_F(StateBehaviours, TheFirstStateIsOneTwoOrThree) {
  Build(Machine("bool", "Teasing", 9.0f));
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    Go(3);
    seen.insert(anim->GetInteger(ParamId("state")));
    // Going through rest is necessary, as the machine would not re-enter "first" from itself and
    // no new number would be drawn.
    Go(0);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(StateBehaviours, TheDeadStateStartsTheDeathHoldsStillAndPicksOneOfTwoAnimations) {
  std::set<int> picked;
  // A death leaves the enemy inactive, so each seed gets a fresh engine. The choice between the
  // two animations varies with the seed, and twelve seeds have to show both.
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    Build(Machine("bool", "Teasing", 9.0f), seed);
    // A sideways speed to begin with, so that the 0 below shows the state stopped the enemy.
    rigid->SetVelocity({2.0f, -1.0f});
    Go(4);
    EXPECT_EQ(enemy->layer(), engine->project().LayerIndex("Enemy_Dead"));
    EXPECT_FLOAT_EQ(rigid->velocity().x, 0.0f);
    picked.insert(anim->GetInteger(ParamId("dead_anim")));
    // Half a second, five times the blink_time of 0.1 s set in Build.
    Frames(30);
    EXPECT_FALSE(enemy->activeSelf()) << "blinked out";
  }
  EXPECT_EQ(picked, (std::set<int>{0, 1}));
}

}  // namespace
