#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "anim_fixture.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/routine.h"

namespace anim_test {
namespace {

// Counts its start steps, and notes how many it had had each time it was called.
class StartProbe : public eng::Component {
 public:
  int starts = 0;
  std::vector<int> seen;
  void Start() override { ++starts; }
  void Handle() { seen.push_back(starts); }
  eng::Routine HandleSoon() {
    co_await eng::WaitSeconds{0.0f};
    Handle();
  }
};

// A state behaviour that calls the probe on its machine's object.
class CallProbe : public eng::StateMachineBehaviour {
 public:
  void OnStateEnter(eng::Animator& a, const eng::AnimatorStateInfo&, int) override {
    if (auto* probe = a.gameObject().GetComponent<StartProbe>()) probe->Handle();
  }
};

// Switches an object on from its per-frame update, after the frame's start steps have run, and
// then does what the case needs in that same update.
class Activator : public eng::Component {
 public:
  eng::GameObject* target = nullptr;
  std::function<void()> then;
  void Update() override {
    if (target == nullptr) return;
    target->SetActive(true);
    target = nullptr;
    if (then) then();
  }
};

class StartBeforeHandlersTest : public AnimFixture {
 protected:
  StartBeforeHandlersTest() {
    engine->types().Component<StartProbe>("StartProbe").Operation("Handle", &StartProbe::Handle);
    engine->types().Owned<CallProbe>("CallProbe").Base<eng::StateMachineBehaviour>();
  }
};

// A component switched on during a frame gets its scheduled start step only in the next one; a
// delayed call, a routine, a state behaviour or a clip event that reaches it earlier in the
// frame runs its start step first, and only once.
TEST_F(StartBeforeHandlersTest, EveryKindOfCallRunsTheStartStepFirst) {
  auto& behaviourMachine = Controller("behaviour", R"({"type": "AnimatorController", "layers": [{"name": "Base",
      "states": [{"name": "s", "behaviours": [{"type": "CallProbe"}]}]}]})");
  // Two passes of the clip in every frame, each calling the first live probe of the scene.
  auto& eventMachine = Controller("event", R"({"type": "AnimatorController", "layers": [{"name": "Base",
      "states": [{"name": "s", "clip": {"atlas": "x.json", "frames": ["a", "b", "c", "d"], "rate": 480, "loop": true,
      "events": [{"time": 0, "component": "StartProbe", "operation": "Handle", "target": "scene"}]}}]}]})");
  struct Case {
    const char* kind;
    std::function<void(StartProbe&)> prepare;  // before the probe's object is switched on
    std::function<void(StartProbe&)> reach;    // in the update that switches it on
  };
  const Case cases[] = {
      {"delayed call", nullptr, [](StartProbe& p) { p.Invoke("Handle", 0.0f); }},
      {"routine", nullptr, [](StartProbe& p) { p.StartRoutine(p.HandleSoon()); }},
      {"state behaviour",
       [&](StartProbe& p) { p.gameObject().AddComponent<eng::Animator>().controller = &behaviourMachine; }, nullptr},
      {"clip event", [&](StartProbe&) { MakeAnimator(eventMachine, "player"); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    eng::GameObject& object = engine->CreateObject(c.kind);
    object.SetActive(false);
    auto& probe = object.AddComponent<StartProbe>();
    if (c.prepare) c.prepare(probe);
    auto& activator = engine->CreateObject("activator").AddComponent<Activator>();
    Frames(1);
    activator.target = &object;
    if (c.reach) activator.then = [&] { c.reach(probe); };
    Frames(1);
    ASSERT_FALSE(probe.seen.empty()) << "the call did not arrive in the frame of the switch";
    EXPECT_EQ(probe.seen.front(), 1);
    Frames(2);
    EXPECT_EQ(probe.starts, 1);
    engine->Destroy(object);
    engine->Destroy(activator.gameObject());
    Frames(1);
  }
}

}  // namespace
}  // namespace anim_test
