/*
 * Checks when the engine runs a component's steps and what becomes of objects, handles, routines
 * and delayed calls as objects are switched, cloned, destroyed or replaced by another scene. Some
 * components defined here write to a shared journal as their steps run, and the test compares what
 * Take returns with the exact order expected; others count calls in their own fields. Time moves
 * only when a test runs frames, which makes the frame counts exact. The fixture sets the journal
 * before it builds the engine and clears it after the engine is gone, and a test registers its
 * component types before loading a scene that names them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/content/type_builder.h"
#include "engine/ui/ui_callback.h"
#include "game/core/event.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

using testing_support::kFrame;
using testing_support::RunFrames;

// Global because the engine creates the components and they have no way to reach the fixture. Note
// does not check it for null, so journaling components may live only between SetUp and the end of
// TearDown.
std::vector<std::string>* journal = nullptr;

void Note(const std::string& who, const char* what) { journal->push_back(who + "." + what); }

// The order is a template argument so that each alias is a separate type with its own
// kExecutionOrder. Lower numbers run first in creation and in the frame's phases, and last in
// destruction.
template <int Order>
class Recorder : public eng::Component {
 public:
  static constexpr int kExecutionOrder = Order;
  std::string label = "r";
  void Awake() override { Note(label, "awake"); }
  void OnEnable() override { Note(label, "enable"); }
  void Start() override { Note(label, "start"); }
  void FixedUpdate() override { Note(label, "fixed"); }
  void Update() override { Note(label, "update"); }
  void LateUpdate() override { Note(label, "late"); }
  void OnDisable() override { Note(label, "disable"); }
  void OnDestroy() override { Note(label, "destroy"); }
};
using Early = Recorder<-1000>;
using Middle = Recorder<0>;
using Late = Recorder<1000>;

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal = &entries;
    dir.Write("project.json", R"({"tags": ["Untagged"], "layers": ["Default"]})");
    engine = testing_support::MakeEngine(dir.path());
    engine->types().Component<Early>("Early").Field("label", &Early::label);
    engine->types().Component<Middle>("Middle").Field("label", &Middle::label);
    engine->types().Component<Late>("Late").Field("label", &Late::label);
  }
  void TearDown() override {
    // The engine goes first: a component that notes its end while the engine is torn down still
    // needs the journal.
    engine.reset();
    journal = nullptr;
  }
  // Hands over the entries and leaves the list empty, so the next check sees only what has
  // happened since this one.
  std::vector<std::string> Take() { return std::exchange(entries, {}); }

  std::vector<std::string> entries;
  testing_support::TempDir dir;
  std::unique_ptr<eng::Engine> engine;
};

TEST_F(LifecycleTest, ExecutionOrderOrdersCreationAndEveryPhase) {
  // Written in the file in the opposite order of their execution order.
  dir.Write("scenes/A.json", R"({"objects": [{"name": "o", "components": [
      {"type": "Late", "label": "late"}, {"type": "Middle", "label": "mid"}, {"type": "Early", "label": "early"}]}]})");
  ASSERT_TRUE(engine->LoadSceneNow("A"));
  // Awake and enable come as a pair for one component before the next one is touched, unlike the
  // frame's phases, which finish for one step before the next step begins.
  EXPECT_EQ(Take(), (std::vector<std::string>{"early.awake", "early.enable", "mid.awake", "mid.enable", "late.awake",
                                              "late.enable"}));
  // 0.02 s of physics needs two frames of 1/60 s; the first frame runs no physics step.
  engine->RunFrame(kFrame);
  EXPECT_EQ(Take(), (std::vector<std::string>{"early.start", "mid.start", "late.start", "early.update", "mid.update",
                                              "late.update", "early.late", "mid.late", "late.late"}));
  engine->RunFrame(kFrame);
  // The second frame brings the time to 2/60 = 0.033 s, past the 0.02 s of one physics step, so
  // the fixed steps run once and ahead of the updates. Start is not repeated.
  EXPECT_EQ(Take(), (std::vector<std::string>{"early.fixed", "mid.fixed", "late.fixed", "early.update", "mid.update",
                                              "late.update", "early.late", "mid.late", "late.late"}));
  engine->Destroy(*engine->FindObject("o"));
  engine->RunFrame(kFrame);
  auto tail = Take();
  // Only the last six entries are compared; what the same frame noted before the destruction is
  // left out. Both groups run in reverse execution order, and disabling is finished before the
  // first destroy step.
  std::vector<std::string> end(tail.end() - 6, tail.end());
  EXPECT_EQ(end, (std::vector<std::string>{"late.disable", "mid.disable", "early.disable", "late.destroy",
                                           "mid.destroy", "early.destroy"}));
}

// Activates another object from its per-frame update, once.
class Activator : public eng::Component {
 public:
  eng::Ref<eng::GameObject> target;
  void Update() override {
    // Once the target is active this test fails, so later frames add nothing to the journal.
    if (target && !target->activeSelf()) {
      journal->push_back("activate@" + std::to_string(engine().time().frameCount));
      target->SetActive(true);
    }
  }
};

// Writes the frame number beside start and update, so the journal shows the frame as well as the
// order.
class FrameNoter : public eng::Component {
 public:
  void Awake() override { Note("b", "awake"); }
  void Start() override { journal->push_back("b.start@" + std::to_string(engine().time().frameCount)); }
  void Update() override { journal->push_back("b.update@" + std::to_string(engine().time().frameCount)); }
};

TEST_F(LifecycleTest, ObjectActivatedInFrameNStartsInFrameNPlusOne) {
  engine->types().Component<Activator>("Activator").Field("target", &Activator::target);
  engine->types().Component<FrameNoter>("FrameNoter");
  dir.Write("scenes/A.json", R"({"objects": [
      {"name": "b", "active": false, "components": [{"type": "FrameNoter"}]},
      {"name": "a", "components": [{"type": "Activator", "target": "b"}]}]})");
  ASSERT_TRUE(engine->LoadSceneNow("A"));
  EXPECT_TRUE(Take().empty()) << "an inactive object is not created yet";
  RunFrames(*engine, 3);
  // In frame 1 the activator switches b on, and b's awake runs inside that call. Its start waits
  // for frame 2, where the first update follows directly. Frame 3 brings an update only.
  EXPECT_EQ(Take(), (std::vector<std::string>{"activate@1", "b.awake", "b.start@2", "b.update@2", "b.update@3"}));
}

// Notes its preparing and its creation step.
class Preparer : public eng::Component {
 public:
  std::string label = "p";
  void Prepare() override { Note(label, "prepare"); }
  void Awake() override { Note(label, "awake"); }
};

// Preparing runs once when an object joins the world, active or not, before the load's creation
// steps; an object placed inactive is created only when it is switched on, and not prepared again.
TEST_F(LifecycleTest, EveryObjectIsPreparedOnceWhenMadeAndCreatedWhenActive) {
  engine->types().Component<Preparer>("Preparer").Field("label", &Preparer::label);
  dir.Write("scenes/A.json", R"({"objects": [
      {"name": "a", "components": [{"type": "Preparer", "label": "a"}]},
      {"name": "b", "active": false, "components": [{"type": "Preparer", "label": "b"}]}]})");
  ASSERT_TRUE(engine->LoadSceneNow("A"));
  // Both objects are prepared before the first awake, and b is prepared although it is inactive.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.prepare", "b.prepare", "a.awake"}));
  ASSERT_EQ(engine->objects().size(), 2u);
  eng::GameObject& b = *engine->objects()[1];
  ASSERT_EQ(b.name, "b");
  // Switched on twice, yet the journal gets one awake: creation belongs to the first activation
  // only.
  b.SetActive(true);
  b.SetActive(false);
  b.SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"b.awake"}));
  // Added at run time to an inactive object: prepared at once, created at its activation.
  b.SetActive(false);
  // Preparing happens inside AddComponent, before the next line can set the label, which is why
  // the entry reads "p.prepare" and the later awake "added.awake".
  auto& added = b.AddComponent<Preparer>();
  added.label = "added";
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.prepare"}));
  b.SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"added.awake"}));
}

class Waiter : public eng::Component {
 public:
  int calls = 0;
  int routineSteps = 0;
  int fixedSteps = 0;
  void Ping() { ++calls; }
  void FixedUpdate() override { ++fixedSteps; }
  // Two waits in a row, so routineSteps shows how far the routine got: 1 after half a second of
  // game time, 2 after a full one.
  eng::Routine Wait() {
    co_await eng::WaitSeconds{0.5f};
    ++routineSteps;
    co_await eng::WaitSeconds{0.5f};
    ++routineSteps;
  }
};

// Counts its start steps and what a handler saw of them.
class StartProbe : public eng::Component {
 public:
  int starts = 0;
  std::vector<int> startsSeenByHandler;
  void Start() override { ++starts; }
  // Stores the start count at the moment of the call: 1 means the start step came first, 0 would
  // mean the handler overtook it.
  void Handle() { startsSeenByHandler.push_back(starts); }
};

struct ProbePublisher {
  game::Event<ProbePublisher> event;
  void Raise() { event.Raise(); }
};

// A key, a finger or an event can reach a component in the frame it became active, before its
// start step is due: the start step then runs first, and only once.
TEST_F(LifecycleTest, AHandlerBeforeTheStartStepRunsTheStartStepFirst) {
  // Registered by name because the bound callback finds its operation through the type's
  // FindOperation.
  engine->types().Component<StartProbe>("StartProbe").Operation("Handle", &StartProbe::Handle);
  ProbePublisher publisher;
  // The two ways in are tried with a fresh object each, so a start step run for one cannot hide a
  // missing one for the other.
  const struct {
    const char* how;
    std::function<void(StartProbe&)> reach;
  } cases[] = {
      {"bound callback",
       [&](StartProbe& p) {
         eng::UiCallback callback;
         callback.target = p;
         callback.op = engine->types().Of<StartProbe>()->FindOperation("Handle");
         callback.Invoke();
       }},
      {"event",
       [&](StartProbe& p) {
         publisher.event.Subscribe(game::Handler<>::Of<&StartProbe::Handle>(&p));
         publisher.Raise();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    RunFrames(*engine, 1);
    // Created between frames, so its start step is still pending when the handler is reached on
    // the next line.
    StartProbe& probe = engine->CreateObject(c.how).AddComponent<StartProbe>();
    c.reach(probe);
    EXPECT_EQ(probe.startsSeenByHandler, std::vector<int>{1});
    RunFrames(*engine, 2);
    // The start step that was due in the next frame must be dropped, since reaching the handler
    // has already run it.
    EXPECT_EQ(probe.starts, 1);
  }
}

TEST_F(LifecycleTest, TimeScaleZeroFreezesDelayedCallsRoutinesAndPhysics) {
  engine->types().Component<Waiter>("Waiter").Operation("Ping", &Waiter::Ping);
  auto& o = engine->CreateObject("w");
  auto& w = o.AddComponent<Waiter>();
  engine->RunFrame(kFrame);  // start step
  w.Invoke("Ping", 0.5f);
  w.StartRoutine(w.Wait());
  // Taken as a baseline because frames run before the freeze may already have brought physics
  // steps.
  int fixedBefore = w.fixedSteps;
  engine->time().timeScale = 0.0f;
  // 120 frames would be two seconds at normal speed, four times the delay, so a call that ignored
  // the time scale would show up.
  RunFrames(*engine, 120);
  EXPECT_EQ(w.calls, 0);
  EXPECT_EQ(w.routineSteps, 0);
  EXPECT_EQ(w.fixedSteps, fixedBefore);
  engine->time().timeScale = 1.0f;
  // 29 frames are 0.483 s, just short of the half second; the 30th frame reaches it. The frozen
  // frames must not have counted towards the delay.
  RunFrames(*engine, 29);
  EXPECT_EQ(w.calls, 0) << "half a second of game time has not passed yet";
  RunFrames(*engine, 1);
  EXPECT_EQ(w.calls, 1);
  EXPECT_EQ(w.routineSteps, 1);
  RunFrames(*engine, 30);
  // 60 frames have run since the time scale went back to 1, so the second half-second wait ends
  // exactly here.
  EXPECT_EQ(w.routineSteps, 2);
  EXPECT_EQ(w.calls, 1) << "a delayed call runs once";
  EXPECT_EQ(w.fixedSteps - fixedBefore, 50) << "60 frames of 1/60 s hold 50 steps of 0.02 s";
}

TEST_F(LifecycleTest, RepeatingCallsAndRoutinesStopWithTheirObject) {
  engine->types().Component<Waiter>("Waiter").Operation("Ping", &Waiter::Ping);
  auto& o = engine->CreateObject("w");
  auto& w = o.AddComponent<Waiter>();
  w.InvokeRepeating("Ping", 0.1f, 0.1f);
  w.StartRoutine(w.Wait());
  // 31 frames are 0.517 s: the calls fall due at 0.1, 0.2, 0.3, 0.4 and 0.5 s, which makes five,
  // and the first wait of the routine is over. The one frame beyond 30 keeps rounding from
  // deciding the result.
  RunFrames(*engine, 31);  // a little over 0.5 s
  EXPECT_EQ(w.calls, 5);
  EXPECT_EQ(w.routineSteps, 1);
  o.SetActive(false);
  // A full second is twice what the second wait still needs, so a routine that lived on would have
  // taken its next step.
  RunFrames(*engine, 60);
  EXPECT_EQ(w.routineSteps, 1) << "deactivation stops the routine";
  o.SetActive(true);
  RunFrames(*engine, 60);
  EXPECT_EQ(w.routineSteps, 1) << "a stopped routine does not come back";
  eng::Ref<Waiter> ref(&w);
  engine->Destroy(o);
  RunFrames(*engine, 60);
  EXPECT_FALSE(ref);
}

class SceneSwitcher : public eng::Component {
 public:
  std::string next;
  void Update() override {
    if (!next.empty()) {
      engine().LoadScene(next);
      // Noted after the request, so this entry shows that LoadScene returned and the component was
      // still there.
      Note("switcher", "asked");
    }
  }
  void LateUpdate() override { Note("switcher", "late"); }
  void OnDestroy() override { Note("switcher", "destroy"); }
};

TEST_F(LifecycleTest, SceneLoadTakesEffectAtTheEndOfTheFrame) {
  engine->types().Component<SceneSwitcher>("SceneSwitcher").Field("next", &SceneSwitcher::next);
  dir.Write("scenes/A.json", R"({"objects": [{"name": "s", "components": [{"type": "SceneSwitcher", "next": "B"}]}]})");
  dir.Write("scenes/B.json", R"({"objects": [{"name": "b", "components": [{"type": "Middle", "label": "b"}]}]})");
  ASSERT_TRUE(engine->LoadSceneNow("A"));
  engine->RunFrame(kFrame);
  // The frame finishes its late step for the old scene, then the old object is destroyed, and only
  // after that is the new scene's object created.
  EXPECT_EQ(Take(), (std::vector<std::string>{"switcher.asked", "switcher.late", "switcher.destroy", "b.awake",
                                              "b.enable"}));
  EXPECT_EQ(engine->activeScene(), "B");
  EXPECT_EQ(engine->FindObject("s"), nullptr);
}

TEST_F(LifecycleTest, HandlesTestFalseAfterDestructionAndAreNeverCleared) {
  auto& parent = engine->CreateObject("parent");
  auto& child = engine->CreateObject("child", &parent);
  auto& c = child.AddComponent<Middle>();
  eng::Ref<eng::GameObject> parentRef(parent);
  eng::Ref<Middle> componentRef(c);
  // A handle to a component also converts to one for its base class, and the copy has to notice
  // the death just the same.
  eng::Ref<eng::Component> baseRef = componentRef;
  // Only the parent is destroyed by name; the child and its component go with it, as the handles
  // show after the frame.
  engine->Destroy(parent);
  EXPECT_TRUE(componentRef) << "destruction waits for the end of the frame";
  EXPECT_TRUE(parent.markedForDestruction());
  engine->RunFrame(kFrame);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(componentRef);
  EXPECT_FALSE(baseRef);
  EXPECT_FALSE(componentRef.empty()) << "the handle still names its (dead) target";
  // empty() tells whether a handle was given a target, while get() and the truth test tell whether
  // that target still lives.
  EXPECT_EQ(componentRef.get(), nullptr);
  EXPECT_EQ(engine->objects().size(), 0u);
}

// Holds one handle into the cloned tree, one out of it and one to a component, the kinds of
// reference a clone has to sort out.
class Linker : public eng::Component {
 public:
  eng::Ref<eng::GameObject> inside;
  eng::Ref<eng::GameObject> outside;
  eng::Ref<Middle> sibling;
};

TEST_F(LifecycleTest, CloneIsDeepAndInternalReferencesPointIntoTheClone) {
  engine->types().Component<Linker>("Linker")
      .Field("inside", &Linker::inside)
      .Field("outside", &Linker::outside)
      .Field("sibling", &Linker::sibling);
  dir.Write("scenes/A.json", R"({"objects": [
      {"name": "world"},
      {"name": "t", "components": [{"type": "Linker", "inside": "t/arm", "outside": "world", "sibling": "t/arm"}],
       "children": [{"name": "arm", "position": [1, 2], "components": [{"type": "Middle", "label": "arm"}]}]}]})");
  // The file names objects by path. For `sibling`, whose field wants a Middle, the path "t/arm"
  // leads to that component on the object.
  ASSERT_TRUE(engine->LoadSceneNow("A"));
  auto* original = engine->FindObject("t");
  auto& copy = engine->Instantiate(*original);
  auto* link = copy.GetComponent<Linker>();
  ASSERT_NE(link, nullptr);
  EXPECT_NE(link, original->GetComponent<Linker>());
  // Handles to something inside the cloned tree are moved to the copy's own parts; if they kept
  // their targets, the copy would act on the original's arm.
  EXPECT_EQ(link->inside.get(), copy.child(0));
  EXPECT_EQ(link->sibling.get(), copy.child(0)->GetComponent<Middle>());
  // "world" is not part of the cloned tree, so this handle keeps its target.
  EXPECT_EQ(link->outside.get(), engine->FindObject("world"));
  EXPECT_EQ(copy.child(0)->localPosition, (eng::Vec3{1, 2, 0}));
  EXPECT_EQ(copy.child(0)->GetComponent<Middle>()->label, "arm");
}

TEST_F(LifecycleTest, FirstLiveComponentSkipsInactiveAndDoomedObjects) {
  auto& a = engine->CreateObject("a");
  a.AddComponent<Middle>().label = "a";
  auto& b = engine->CreateObject("b");
  b.AddComponent<Middle>().label = "b";
  auto& c = engine->CreateObject("c");
  c.AddComponent<Middle>().label = "c";
  // With three live candidates the one created first is returned.
  EXPECT_EQ(engine->FindFirst<Middle>()->label, "a");
  a.SetActive(false);
  EXPECT_EQ(engine->FindFirst<Middle>()->label, "b");
  engine->Destroy(b);
  // No frame has run since Destroy, so b still exists; being marked for destruction is enough for
  // the search to pass over it.
  EXPECT_EQ(engine->FindFirst<Middle>()->label, "c");
}

}  // namespace
