/*
 * Drives a small animator machine frame by frame to check when an enemy's attack state pulls the
 * trigger and how the pause between shots runs down. The fixture writes the machine and its atlas
 * to a temporary folder and builds one enemy around them. Tests then pick a state through the "go"
 * parameter and read the rifle's count and the shooter's timer. Build must come before Go, because
 * it creates the engine and the animator that Go uses.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/anim/anim_setup.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/content/asset_store.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_setup.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/enemies/patrol_behaviour.h"
#include "game/enemies/shooter_behaviour.h"
#include "game/player/weapon.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

int Id(const char* name) { return eng::Animator::StringToHash(name); }

// A rifle that only counts its trigger pulls.
class CountingRifle : public game::Weapon {
 public:
  int pulls = 0;
  void Fire(eng::GameObject&) override { ++pulls; }
};

// "go" picks the state: 1 a one-pass "Attack", 2 a looping "Attack", 3 an attacking state named
// otherwise; 0 rests, counting the pause down. Clips are half a second.
constexpr const char* kMachine = R"({
  "type": "AnimatorController",
  "parameters": [{"name": "go", "type": "int"}, {"name": "nextShot", "type": "float"}],
  "layers": [{"name": "Base", "defaultState": "rest", "anyState": [
      {"to": "Attack", "conditions": [{"parameter": "go", "mode": "equals", "threshold": 1}], "canTransitionToSelf": false},
      {"to": "Attack", "conditions": [{"parameter": "go", "mode": "equals", "threshold": 2}], "canTransitionToSelf": false},
      {"to": "Shoot", "conditions": [{"parameter": "go", "mode": "equals", "threshold": 3}], "canTransitionToSelf": false},
      {"to": "rest", "conditions": [{"parameter": "go", "mode": "equals", "threshold": 0}], "canTransitionToSelf": false}],
    "states": [
      {"name": "rest", "behaviours": [{"type": "Cnd_next_shot"}]},
      {"name": "Attack", "clip": {"atlas": "art/enemy.json", "frames": ["attack_0", "attack_1", "attack_1", "attack_0"], "rate": 8, "loop": LOOP},
       "behaviours": [{"type": "Attack"}]},
      {"name": "Shoot", "clip": {"atlas": "art/enemy.json", "frames": ["attack_0", "attack_1", "attack_1", "attack_0"], "rate": 8, "loop": true},
       "behaviours": [{"type": "Attack"}]}]}]})";

// The raw pointers lead to components that belong to the engine's object, so they are valid from
// Build until the engine is destroyed.
class AttackTest : public ::testing::Test {
 protected:
  // Chooses whether the "Attack" clip loops. The "Shoot" clip loops in either case.
  void Build(bool loop) {
    for (const char* f : {"art/enemy.json", "art/enemy.png"}) {
      std::filesystem::create_directories(std::filesystem::path(dir.File(f)).parent_path());
      std::filesystem::copy_file(std::string(RIDGERUN_SOURCE_CONTENT) + "/" + f, dir.File(f));
    }
    std::string machine = kMachine;
    // LOOP is a bare word that is not valid JSON, so it has to be replaced before the file is
    // written. The search is case-sensitive and passes over the "loop" keys.
    machine.replace(machine.find("LOOP"), 4, loop ? "true" : "false");
    dir.Write("project.json", "{}");
    dir.Write("anim/enemy.json", machine);
    engine = testing_support::MakeEngine(dir.path());
    eng::InstallAnimation(*engine);
    eng::InstallPhysics(*engine);
    eng::GameObject& o = engine->CreateObject("enemy");
    auto& rigid = o.AddComponent<eng::Rigidbody2D>();
    // There is no ground here, so gravity would make the enemy fall during the longer runs.
    rigid.SetGravityScale(0.0f);
    auto& patrol = o.AddComponent<game::PatrolBehaviour>();
    patrol._transform = &o;
    patrol._rigid = &rigid;
    rifle = &o.AddComponent<CountingRifle>();
    shooter = &o.AddComponent<game::ShooterBehaviour>();
    shooter->_transform = &o;
    shooter->next_shot_rate = 2.0f;
    anim = &o.AddComponent<eng::Animator>();
    anim->controller = &engine->assets().Load<eng::AnimatorController>("anim/enemy.json");
    testing_support::RunFrames(*engine, 1);
  }
  // The parameter keeps its value between calls. Since the transitions may not lead to their own
  // state, repeating a number lets the current state run on instead of entering it again.
  void Go(int state, int frames) {
    anim->SetInteger(Id("go"), state);
    testing_support::RunFrames(*engine, frames);
  }

  // Declared before the engine and so destroyed after it: the folder with the content outlives the
  // engine that loads from it.
  testing_support::TempDir dir;
  std::unique_ptr<eng::Engine> engine;
  CountingRifle* rifle = nullptr;
  game::ShooterBehaviour* shooter = nullptr;
  eng::Animator* anim = nullptr;
};

TEST_F(AttackTest, FiresOnceAtSeventyPercentAndCountsThePauseFromTheShot) {
  Build(false);
  Go(1, 20);  // 0.35 s is 70 % of the clip; the entry frame plays none of it
  EXPECT_EQ(rifle->pulls, 0);
  // Of the first 20 frames 19 play the clip, which is 0.317 s at 60 frames a second. Two more make
  // 21, or 0.35 s, and the shot falls due.
  Go(1, 2);
  EXPECT_EQ(rifle->pulls, 1);
  // Still the full next_shot_rate, since the pause is counted down in "rest" and the machine has
  // not gone back there.
  EXPECT_FLOAT_EQ(shooter->next_shot_time, 2.0f);
  Go(1, 60);
  EXPECT_EQ(rifle->pulls, 1) << "once per entry";
  // One frame in "rest" makes the next Go a new entry. The pause is still nearly two seconds then,
  // but no transition of this machine looks at "nextShot", so it does not hold the attack back.
  Go(0, 1);
  Go(1, 40);
  EXPECT_EQ(rifle->pulls, 2) << "a new entry fires again";
}

TEST_F(AttackTest, ALoopingAttackFiresOncePerEntryNotPerLoop) {
  Build(true);
  Go(2, 150);  // five loops
  EXPECT_EQ(rifle->pulls, 1);
}

// "Shoot" has the same clip frames and the same behaviour as the looping "Attack", so the state's
// name is the only thing that can keep the rifle silent.
TEST_F(AttackTest, AnAttackingStateNamedOtherwiseNeverFires) {
  Build(true);
  Go(3, 150);
  EXPECT_EQ(rifle->pulls, 0);
}

// The pause of 0.25 s is over after about 15 of the 60 frames. The exact comparisons with zero
// would catch a timer that ran on below it, both in the shooter and in the parameter the machine
// reads.
TEST_F(AttackTest, ThePauseCountsDownToZeroAndNoFurther) {
  Build(false);
  shooter->next_shot_time = 0.25f;
  Go(0, 60);
  EXPECT_EQ(shooter->next_shot_time, 0.0f);
  EXPECT_EQ(anim->GetFloat(Id("nextShot")), 0.0f);
}

}  // namespace
