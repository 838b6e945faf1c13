// The core's phases walk only the components that take each callback: what they call, and when,
// must be what a walk of every component calls, whatever happens in the middle of a phase.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/content/type_builder.h"
#include "engine/core/engine.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

// Set by the test to a string of its own for the length of one case and null at other times. Log
// and Director::Act write through it without a check, so no component here may get a callback
// outside that span.
std::string* trail = nullptr;

// Base of the recorded components: each callback appends the label, a dot, the callback's name and
// a space, as in "q.start ". It overrides only the three lifetime callbacks, so the per-frame
// callbacks of a type are exactly those its own class overrides.
class Noted : public eng::Component {
 public:
  void Log(const char* what) {
    *trail += Label();
    *trail += '.';
    *trail += what;
    *trail += ' ';
  }
  virtual const char* Label() const = 0;
  void OnEnable() override { Log("on"); }
  void OnDisable() override { Log("off"); }
  void OnDestroy() override { Log("gone"); }
};

// One type for each set of per-frame callbacks, so each sits in different lists.
class Quiet : public Noted {
 public:
  const char* Label() const override { return "q"; }
  void Start() override { Log("start"); }
};
class FixedOnly : public Noted {
 public:
  const char* Label() const override { return "f"; }
  void Start() override { Log("start"); }
  void FixedUpdate() override { Log("fixed"); }
};
class UpdateOnly : public Noted {
 public:
  const char* Label() const override { return "u"; }
  void Update() override { Log("update"); }
};
class LateOnly : public Noted {
 public:
  const char* Label() const override { return "l"; }
  void LateUpdate() override { Log("late"); }
};
class Everything : public Noted {
 public:
  // Puts z behind the components of default order in each phase, even one added after it: a later
  // AddedLater gives "u.update n.update z.update". The on and off callbacks don't follow this
  // number: there n.on comes after z.on.
  static constexpr int kExecutionOrder = 1000;
  const char* Label() const override { return "z"; }
  void Start() override { Log("start"); }
  void FixedUpdate() override { Log("fixed"); }
  void Update() override { Log("update"); }
  void LateUpdate() override { Log("late"); }
};
// Stands in no scene file; steps add it while the engine runs. It has no FixedUpdate, so n must
// never show up among the fixed calls.
class AddedLater : public Noted {
 public:
  const char* Label() const override { return "n"; }
  void Start() override { Log("start"); }
  void Update() override { Log("update"); }
  void LateUpdate() override { Log("late"); }
};

enum class When { Fixed, Update, Late };

// One change made in the middle of a phase. The frame counts from 1, like the numbers behind the
// bars in the expected text, and act receives the object the Director points at.
struct Step {
  int frame;
  When when;
  std::function<void(eng::GameObject&)> act;
};

// Runs the steps of the plan, from before every other component of the scene.
class Director : public eng::Component {
 public:
  // Lets a step change the scene before the other components have had their turn in the same
  // phase. An object switched off in the update of frame 2 therefore logs "! q.off" and so on,
  // with no u.update in that frame.
  static constexpr int kExecutionOrder = -500;
  // Static because the engine creates the Director from the scene, which leaves no constructor to
  // pass the plan through. It points into the running case and must be set before the first frame.
  static inline const std::vector<Step>* plan = nullptr;
  eng::Ref<eng::GameObject> subject;
  void FixedUpdate() override { Act(When::Fixed); }
  void Update() override { Act(When::Update); }
  void LateUpdate() override { Act(When::Late); }

 private:
  // Goes through the whole plan each time, so several steps may share a frame and a phase and run
  // in their listed order. The mark is written before the step acts, which puts the callbacks it
  // sets off behind the "! ".
  void Act(When when) {
    for (const Step& step : *plan) {
      if (step.frame == static_cast<int>(engine().time().frameCount) && step.when == when && subject) {
        *trail += "! ";
        step.act(*subject);
      }
    }
  }
};

struct Case {
  const char* what;
  bool startsActive;
  std::vector<Step> plan;
  const char* expected;  // after the load, each frame's calls behind its number
};

// GoogleTest finds this by argument-dependent lookup and shows the case's description in failures
// instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

std::vector<Case> Cases() {
  // The inner lambda holds its own copy of the flag, so the steps stay valid after this function
  // has returned.
  auto setActive = [](bool on) { return [on](eng::GameObject& s) { s.SetActive(on); }; };
  return {
      {"nothing happens", true, {},
       "|1 q.start f.start z.start u.update z.update l.late z.late "
       "|2 f.fixed z.fixed u.update z.update l.late z.late "
       "|3 f.fixed z.fixed u.update z.update l.late z.late "
       "|4 f.fixed z.fixed u.update z.update l.late z.late "},
      {"switched off in an update, on again in the next late update", true,
       {{2, When::Update, setActive(false)}, {3, When::Late, setActive(true)}},
       "|1 q.start f.start z.start u.update z.update l.late z.late "
       "|2 f.fixed z.fixed ! q.off f.off u.off l.off z.off "
       "|3 ! q.on f.on u.on l.on z.on l.late z.late "
       "|4 f.fixed z.fixed u.update z.update l.late z.late "},
      {"placed inactive, switched on in a physics step", false,
       {{2, When::Fixed, setActive(true)}},
       "|1 "
       "|2 ! q.on f.on u.on l.on z.on "
       "|3 q.start f.start z.start f.fixed z.fixed u.update z.update l.late z.late "
       "|4 f.fixed z.fixed u.update z.update l.late z.late "},
      {"a component added in an update", true,
       {{2, When::Update, [](eng::GameObject& s) { s.AddComponent<AddedLater>(); }}},
       "|1 q.start f.start z.start u.update z.update l.late z.late "
       "|2 f.fixed z.fixed ! n.on u.update z.update l.late z.late "
       "|3 n.start f.fixed z.fixed u.update n.update z.update l.late n.late z.late "
       "|4 f.fixed z.fixed u.update n.update z.update l.late n.late z.late "},
      {"a component added to an inactive object, which is switched on a frame later", true,
       {{2, When::Update,
         [](eng::GameObject& s) {
           // The order matters: the object is already off when the component arrives, so frame 2
           // logs no n.on. That comes with the switch in frame 3, and n.start waits for frame 4,
           // ahead of the physics step.
           s.SetActive(false);
           s.AddComponent<AddedLater>();
         }},
        {3, When::Update, setActive(true)}},
       "|1 q.start f.start z.start u.update z.update l.late z.late "
       "|2 f.fixed z.fixed ! q.off f.off u.off l.off z.off "
       "|3 ! q.on f.on u.on l.on z.on n.on u.update z.update l.late z.late "
       "|4 n.start f.fixed z.fixed u.update n.update z.update l.late n.late z.late "},
      {"a component destroyed in an update", true,
       {{2, When::Update, [](eng::GameObject& s) { s.engine().Destroy(*s.GetComponent<LateOnly>()); }}},
       "|1 q.start f.start z.start u.update z.update l.late z.late "
       "|2 f.fixed z.fixed ! u.update z.update z.late l.off l.gone "
       "|3 f.fixed z.fixed u.update z.update z.late "
       "|4 f.fixed z.fixed u.update z.update z.late "},
      {"the object destroyed in a physics step", true,
       {{2, When::Fixed, [](eng::GameObject& s) { s.engine().Destroy(s); }}},
       "|1 q.start f.start z.start u.update z.update l.late z.late "
       "|2 ! q.off f.off u.off l.off z.off q.gone f.gone u.gone l.gone z.gone "
       "|3 |4 "},
      {"a component switched off in a late update, on in the next physics step", true,
       {{2, When::Late, [](eng::GameObject& s) { s.GetComponent<Everything>()->SetEnabled(false); }},
        {3, When::Fixed, [](eng::GameObject& s) { s.GetComponent<Everything>()->SetEnabled(true); }}},
       "|1 q.start f.start z.start u.update z.update l.late z.late "
       "|2 f.fixed z.fixed u.update z.update ! z.off l.late "
       "|3 ! z.on f.fixed z.fixed u.update z.update l.late z.late "
       "|4 f.fixed z.fixed u.update z.update l.late z.late "},
  };
}

class PhaseListsTest : public ::testing::TestWithParam<Case> {};

TEST_P(PhaseListsTest, EachPhaseCallsWhatAWalkOfEveryComponentWould) {
  const Case& c = GetParam();
  std::string calls;
  trail = &calls;
  Director::plan = &c.plan;
  testing_support::TempDir dir;
  dir.Write("project.json", R"({"tags": ["Untagged"], "layers": ["Default"]})");
  std::string scene = R"({"objects": [
      {"name": "s", "active": ACTIVE, "components": [
        {"type": "Quiet"}, {"type": "FixedOnly"}, {"type": "UpdateOnly"}, {"type": "LateOnly"}, {"type": "Everything"}]},
      {"name": "d", "components": [{"type": "Director", "subject": "s"}]}]})";
  // The search is case-sensitive, so it skips the key "active" and finds the placeholder; 6 is the
  // placeholder's length. The value goes in without quotes, as a JSON boolean.
  scene.replace(scene.find("ACTIVE"), 6, c.startsActive ? "true" : "false");
  dir.Write("scenes/A.json", scene);
  {
    auto engine = testing_support::MakeEngine(dir.path());
    engine->types().Component<Quiet>("Quiet");
    engine->types().Component<FixedOnly>("FixedOnly");
    engine->types().Component<UpdateOnly>("UpdateOnly");
    engine->types().Component<LateOnly>("LateOnly");
    engine->types().Component<Everything>("Everything");
    engine->types().Component<AddedLater>("AddedLater");
    // The types are registered before the load, since the scene names them as text. The field
    // binding is what turns "subject": "s" into a reference to the first object.
    engine->types().Component<Director>("Director").Field("subject", &Director::subject);
    ASSERT_TRUE(engine->LoadSceneNow("A"));
    // Drops what was logged during the load, so the expected text starts at frame 1 and holds no
    // q.on for an object placed active.
    calls.clear();
    // 0.02 s physics steps against 1/60 s frames: one step in each frame but the first.
    for (int frame = 1; frame <= 4; ++frame) {
      // Written by the test itself, so a frame without any callback still shows: once the object
      // is destroyed the text ends in "|3 |4 ".
      calls += "|" + std::to_string(frame) + " ";
      engine->RunFrame(testing_support::kFrame);
    }
    // Compared while the engine still lives; callbacks made as it is torn down would otherwise be
    // added to the text. The trail is cleared only after the block for the same reason.
    EXPECT_EQ(calls, c.expected);
  }
  trail = nullptr;
}

// The descriptions hold spaces and commas, which test names may not, so the cases are named by
// index: Case0, Case1 and so on.
INSTANTIATE_TEST_SUITE_P(Cases, PhaseListsTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
