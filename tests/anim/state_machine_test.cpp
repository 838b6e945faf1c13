/*
 * Exercises animator controllers written as inline JSON: how states, timed and conditional
 * transitions, layers and state behaviours act as frames go by, and how faulty controllers are
 * refused. A typical test builds an animator from a controller, sets parameters, steps whole
 * frames and then reads the state, the normalized time or the shown frame. Recorder is registered
 * by the fixture but created from the JSON, so it reports through the shared journal, which the
 * order tests compare as a whole. The parameterized suites run one body over tables of clips,
 * conditions and faulty files.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim_fixture.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/content/content_error.h"
#include "engine/content/content_files.h"
#include "support/log_capture.h"

namespace anim_test {
namespace {

// Shared by all Recorder instances, because the engine creates them from content and a test holds
// no pointer to them. It outlives each test, so StateMachineTest empties it whenever a fixture is
// built.
std::vector<std::string> journal;

// Writes every notice it gets, with the object, and how many updates this very instance has had.
class Recorder : public eng::StateMachineBehaviour {
 public:
  std::string label;
  // Counted per instance and not reset on entry or when a test clears the journal, so the numbers
  // reveal which instance was called.
  int updates = 0;
  void OnStateEnter(eng::Animator& a, const eng::AnimatorStateInfo&, int layer) override {
    journal.push_back("enter " + label + " " + a.gameObject().name + " L" + std::to_string(layer));
  }
  void OnStateUpdate(eng::Animator& a, const eng::AnimatorStateInfo&, int) override {
    // Incremented before it is written, so an instance's first update reads #1.
    journal.push_back("update " + label + " " + a.gameObject().name + " #" + std::to_string(++updates));
  }
  void OnStateExit(eng::Animator& a, const eng::AnimatorStateInfo&, int) override {
    journal.push_back("exit " + label + " " + a.gameObject().name);
  }
};

class StateMachineTest : public AnimFixture {
 protected:
  // Runs before the test body, so the type is known by the time a controller naming "Recorder" is
  // loaded. It already uses engine, which AnimFixture must therefore have ready in its own
  // constructor; gtest calls SetUp only later.
  StateMachineTest() {
    engine->types().Owned<Recorder>("Recorder").Base<eng::StateMachineBehaviour>().Field("label", &Recorder::label);
    journal.clear();
  }
};

// Both transitions wait on the same trigger. If going from a to b did not consume it, the machine
// would run on to c without a second SetTrigger.
constexpr const char* kTriggerChain = R"({"type": "AnimatorController",
  "parameters": [{"name": "go", "type": "trigger"}],
  "layers": [{"name": "Base", "states": [
    {"name": "a", "transitions": [{"to": "b", "conditions": [{"parameter": "go", "mode": "if"}]}]},
    {"name": "b", "transitions": [{"to": "c", "conditions": [{"parameter": "go", "mode": "if"}]}]},
    {"name": "c"}]}]})";

TEST_F(StateMachineTest, ATriggerFiresOneTransitionAndIsConsumedByIt) {
  eng::Animator& a = MakeAnimator(Controller("chain", kTriggerChain));
  Frames(1);
  ASSERT_TRUE(InState(a, 0, "a"));

  a.SetTrigger(Id("go"));
  // GetBool reads a trigger without using it up: the transition in the next frame still fires.
  EXPECT_TRUE(a.GetBool(Id("go")));
  Frames(1);
  EXPECT_TRUE(InState(a, 0, "b"));
  EXPECT_FALSE(a.GetBool(Id("go")));
  Frames(10);
  EXPECT_TRUE(InState(a, 0, "b")) << "one trigger, one transition";

  a.SetTrigger(Id("go"));
  Frames(1);
  EXPECT_TRUE(InState(a, 0, "c"));

  // No transition uses it here: it stays set until reset.
  a.SetTrigger(Id("go"));
  Frames(5);
  EXPECT_TRUE(a.GetBool(Id("go")));
  a.ResetTrigger(Id("go"));
  EXPECT_FALSE(a.GetBool(Id("go")));
}

TEST_F(StateMachineTest, ExitTimeWaitsForTheEndOfAOnePassClip) {
  // Six frames at 10 per second: 0.6 s, so 36 frames of 1/60 s.
  eng::Animator& a = MakeAnimator(Controller("exit", R"({"type": "AnimatorController", "layers": [{"name": "Base",
    "states": [{"name": "a", "clip": {"frames": ["0","1","2","3","4","5"], "rate": 10, "loop": false},
                "transitions": [{"to": "b", "exitTime": 1.0}]},
               {"name": "b"}]}]})"));
  // The entry frame adds no time, hence the 1 kept apart from the 34. The state then stands at 34
  // / 36 = 0.944, short of the exit time, and 0.944 * 6 = 5.67 picks the frame at index 5.
  Frames(1 + 34);
  EXPECT_TRUE(InState(a, 0, "a"));
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 34.0 / 36.0, 1e-4);
  EXPECT_EQ(a.shownFrameName(), "5");
  // This makes 37 steps, one past the 36 of the full pass. The time read next belongs to b and has
  // started afresh, so it is far below the 0.944 reached in a.
  Frames(3);
  EXPECT_TRUE(InState(a, 0, "b"));
  EXPECT_LT(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f);
}

TEST_F(StateMachineTest, ExitTimeBelowOneOnALoopWaitsForTheNextPassWhenTheConditionCameLate) {
  // A one-second loop that may leave at half of each pass, once "ok" holds.
  eng::Animator& a = MakeAnimator(Controller("loopexit", R"({"type": "AnimatorController",
    "parameters": [{"name": "ok", "type": "bool"}],
    "layers": [{"name": "Base", "states": [
      {"name": "a", "clip": {"frames": ["0","1","2","3","4","5","6","7","8","9"], "rate": 10},
       "transitions": [{"to": "b", "exitTime": 0.5, "conditions": [{"parameter": "ok", "mode": "if"}]}]},
      {"name": "b"}]}]})"));
  Frames(1 + 42);  // 0.7 of the first pass: its half-way point has gone by
  // An exit time below one on a loop is a point to be crossed in each pass, not a lower bound. As
  // a lower bound, 0.7 against 0.5 would let the machine leave in the very next frame.
  a.SetBool(Id("ok"), true);
  Frames(40);  // 1.37
  EXPECT_TRUE(InState(a, 0, "a"));
  // The loop came round while waiting and the time kept adding up. Had the state been entered
  // again, it would have started over from 0.
  EXPECT_GT(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
  Frames(10);  // 1.53: the second pass crossed half-way
  EXPECT_TRUE(InState(a, 0, "b"));
}

struct LoopCase {
  bool loop;
  int steps;  // after the entry frame
  // The whole part counts completed passes and the fraction is the place in the current one. A
  // clip that does not loop keeps counting past 1 as well.
  float normalizedTime;
  const char* frame;
};

// Takes the Recorder registration and the emptied journal from StateMachineTest, and adds GetParam
// for the table rows.
class NormalizedTimeTest : public StateMachineTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(NormalizedTimeTest, EachCompletedPassAddsOne) {
  const LoopCase& c = GetParam();
  // Four frames at 8 per second: a pass is 0.5 s, 30 frames.
  std::string json = std::string(R"({"type": "AnimatorController", "layers": [{"name": "Base", "states": [
    {"name": "a", "clip": {"frames": ["f0","f1","f2","f3"], "rate": 8, "loop": )") +
                     (c.loop ? "true" : "false") + "}}]}]}";
  eng::Animator& a = MakeAnimator(Controller(c.loop ? "loop" : "once", json));
  Frames(1 + c.steps);
  const eng::AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
  EXPECT_NEAR(info.normalizedTime, c.normalizedTime, 1e-4);
  // The length stays that of one pass, however many have been played and whether or not the clip
  // loops.
  EXPECT_FLOAT_EQ(info.length, 0.5f);
  EXPECT_EQ(info.loop, c.loop);
  EXPECT_EQ(a.shownFrameName(), c.frame);
}

// The frame comes from the fraction of the time: 68 steps are 68 / 30 = 2.267 passes, and 0.267 *
// 4 = 1.07 gives f1. At 45 steps both kinds reach 1.5, but the loop shows f2 (0.5 * 4 = 2) while
// the single pass holds its last frame, f3.
INSTANTIATE_TEST_SUITE_P(Clips, NormalizedTimeTest,
                         ::testing::Values(LoopCase{true, 15, 0.5f, "f2"}, LoopCase{true, 45, 1.5f, "f2"},
                                           LoopCase{true, 68, 68.0f / 30.0f, "f1"}, LoopCase{false, 45, 1.5f, "f3"},
                                           LoopCase{false, 15, 0.5f, "f2"}));

// Two ways from a to b: go switches at once, while slow takes 0.04 s, which falls between two and
// three frames of 1/60 s (0.033 and 0.05). The labels tell the two Recorders apart in the journal.
constexpr const char* kObserved = R"({"type": "AnimatorController",
  "parameters": [{"name": "go", "type": "trigger"}, {"name": "slow", "type": "trigger"}],
  "layers": [{"name": "Base", "states": [
    {"name": "a", "behaviours": [{"type": "Recorder", "label": "A"}],
     "transitions": [{"to": "b", "conditions": [{"parameter": "go", "mode": "if"}]},
                     {"to": "b", "duration": 0.04, "conditions": [{"parameter": "slow", "mode": "if"}]}]},
    {"name": "b", "behaviours": [{"type": "Recorder", "label": "B"}]}]}]})";

TEST_F(StateMachineTest, BehavioursHearEntryThenEveryFrameThenExit) {
  eng::Animator& a = MakeAnimator(Controller("observed", kObserved), "hero");
  // Entry and the first update fall in the same frame, so two frames give two updates.
  Frames(2);
  a.SetTrigger(Id("go"));
  // On an immediate switch A hears its exit and no further update, and B is entered and updated
  // within that same frame.
  Frames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"enter A hero L0", "update A hero #1", "update A hero #2",
                                               "exit A hero", "enter B hero L0", "update B hero #1",
                                               "update B hero #2"}));
}

// A state behaviour's fields take platform variants like every other holder of fields.
TEST_F(StateMachineTest, ABehavioursFieldTakesItsTouchVariantOnTouch) {
  // Set before the controller is loaded. The label@touch value then takes the place of label, so
  // the Recorder reports T and not A.
  engine->content().variants().touch = true;
  MakeAnimator(Controller("touch", R"({"type": "AnimatorController", "layers": [{"name": "Base",
    "states": [{"name": "a", "behaviours": [{"type": "Recorder", "label": "A", "label@touch": "T"}]}]}]})"),
               "hero");
  Frames(1);
  // Calling front() on an empty vector is undefined, so the test has to stop here if nothing was
  // written.
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.front(), "enter T hero L0");
}

TEST_F(StateMachineTest, DuringATransitionBothStatesRunAndTheSourceStaysCurrent) {
  eng::Animator& a = MakeAnimator(Controller("observed", kObserved), "hero");
  Frames(1);
  // Drops A's entry and first update from the journal but leaves its counter alone, so A goes on
  // with #2 below.
  journal.clear();
  a.SetTrigger(Id("slow"));
  Frames(1);  // starts: B is entered, A is still the current state
  EXPECT_TRUE(a.IsInTransition(0));
  EXPECT_TRUE(InState(a, 0, "a"));
  EXPECT_EQ(a.GetNextAnimatorStateInfo(0).shortNameHash, Id("b"));
  // The frame that started the transition added nothing to its elapsed time, so these two bring it
  // to 2/60 s.
  Frames(2);  // 0.033 s of 0.04 s
  EXPECT_TRUE(InState(a, 0, "a"));
  Frames(1);  // 0.05 s: done
  EXPECT_FALSE(a.IsInTransition(0));
  EXPECT_TRUE(InState(a, 0, "b"));
  // While the transition lasts, each frame updates the source first and then the target. In the
  // finishing frame A gets its exit in place of an update, and B, which was entered at the start,
  // is not entered a second time.
  EXPECT_EQ(journal, (std::vector<std::string>{"enter B hero L0", "update A hero #2", "update B hero #1",
                                               "update A hero #3", "update B hero #2", "update A hero #4",
                                               "update B hero #3", "exit A hero", "update B hero #4"}));
}

TEST_F(StateMachineTest, EveryMachineHasItsOwnBehavioursWithTheContentsValues) {
  // One controller serves both machines, so anything their Recorders shared would show in the
  // counts.
  eng::AnimatorController& c = Controller("observed", kObserved);
  MakeAnimator(c, "one");
  eng::Animator& two = MakeAnimator(c, "two");
  Frames(2);
  // Each machine has had two updates by now. With the second one off, the third frame adds a line
  // for "one" alone, and disabling writes no exit notice.
  two.SetEnabled(false);
  Frames(1);
  // Counts run per instance: shared behaviours would count 1..5 across both machines.
  EXPECT_EQ(journal, (std::vector<std::string>{"enter A one L0", "update A one #1", "enter A two L0",
                                               "update A two #1", "update A one #2", "update A two #2",
                                               "update A one #3"}));
}

TEST_F(StateMachineTest, ALayerAtWeightZeroShowsNothingButKeepsRunning) {
  // The shown frame is not mixed from the layers: it comes from the highest one that has both a
  // weight above zero and a clip in its current state. Top starts in a state without a clip, so
  // Base shows, even at weight 0.5.
  eng::Animator& a = MakeAnimator(Controller("layers", R"({"type": "AnimatorController",
    "parameters": [{"name": "flash", "type": "trigger"}],
    "layers": [
      {"name": "Base", "weight": 0.5, "states": [{"name": "idle", "clip": {"frames": ["body"]}}]},
      {"name": "Top", "weight": 1, "states": [
        {"name": "none", "transitions": [{"to": "lit", "conditions": [{"parameter": "flash", "mode": "if"}]}]},
        {"name": "lit", "clip": {"frames": ["glow"]}}]}]})"));
  Frames(1);
  EXPECT_EQ(a.shownFrameName(), "body") << "a layer whose state has no clip shows nothing";
  a.SetTrigger(Id("flash"));
  Frames(1);
  EXPECT_EQ(a.shownFrameName(), "glow");
  EXPECT_EQ(a.shownLayer(), 1);

  // Weight 0 takes Top out of the choice of picture, which falls back to Base, but its machine
  // stays in lit and its time goes on.
  a.SetLayerWeight(1, 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0.0f);
  EXPECT_EQ(a.shownFrameName(), "body");
  EXPECT_EQ(a.shownLayer(), 0);
  EXPECT_TRUE(InState(a, 1, "lit"));
  EXPECT_GT(a.GetCurrentAnimatorStateInfo(1).normalizedTime, 0.0f) << "a silent layer still runs";

  // Top is still at 0 from above, so no layer is left to choose from, and both the clip and the
  // frame name come back empty.
  a.SetLayerWeight(0, 0.0f);
  Frames(1);
  EXPECT_EQ(a.shownClip(), nullptr);
  EXPECT_EQ(a.shownFrameName(), "");
}

TEST_F(StateMachineTest, ADisabledMachineIsFrozenAndGoesOnWhereItStopped) {
  eng::Animator& a = MakeAnimator(Controller("observed", kObserved), "hero");
  Frames(10);
  const float before = a.GetCurrentAnimatorStateInfo(0).normalizedTime;
  journal.clear();

  a.SetEnabled(false);
  // Set while frozen, the trigger waits and takes effect in the first frame the machine runs
  // again.
  a.SetTrigger(Id("go"));
  Frames(20);
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, before);
  EXPECT_TRUE(InState(a, 0, "a"));
  EXPECT_TRUE(a.GetBool(Id("go"))) << "nothing consumes a trigger while frozen";
  EXPECT_TRUE(journal.empty());

  // Swaps one kind of freezing for the other with no frame in between. The component is enabled
  // again, so during the next five frames the inactive object alone holds the machine.
  a.gameObject().SetActive(false);
  a.SetEnabled(true);
  Frames(5);
  EXPECT_TRUE(InState(a, 0, "a")) << "an inactive object freezes its machine too";
  EXPECT_TRUE(journal.empty());

  a.gameObject().SetActive(true);
  Frames(1);
  EXPECT_TRUE(InState(a, 0, "b"));
  // State a is not entered again on waking. The waiting trigger leaves it at once, so the journal
  // begins with its exit.
  EXPECT_EQ(journal, (std::vector<std::string>{"exit A hero", "enter B hero L0", "update B hero #1"}));
}

struct ConditionCase {
  const char* type;
  const char* mode;
  // Goes into the JSON through std::to_string, so 0.5 is written as 0.500000. The bool and trigger
  // rows carry a plain 0.
  float threshold;
  float value;  // written with the setter of the kind
  bool fires;
};

class ConditionTest : public StateMachineTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTest, ComparesTheParameterOfItsKind) {
  const ConditionCase& c = GetParam();
  eng::Animator& a = MakeAnimator(Controller("cond", std::string(R"({"type": "AnimatorController",
    "parameters": [{"name": "p", "type": ")") + c.type + R"("}],
    "layers": [{"name": "Base", "states": [
      {"name": "a", "transitions": [{"to": "b", "conditions": [{"parameter": "p", "mode": ")" +
                                                                   c.mode + R"(", "threshold": )" +
                                                                   std::to_string(c.threshold) + R"(}]}]},
      {"name": "b"}]}]})"));
  // Made a std::string so that == below compares the text and not two pointers.
  const std::string type = c.type;
  if (type == "float") a.SetFloat(Id("p"), c.value);
  if (type == "int") a.SetInteger(Id("p"), static_cast<int>(c.value));
  if (type == "bool") a.SetBool(Id("p"), c.value != 0.0f);
  // SetTrigger takes no value, so a row with 0 simply leaves the trigger unset.
  if (type == "trigger" && c.value != 0.0f) a.SetTrigger(Id("p"));
  // The parameter is set before the first frame, and two frames leave room to enter a and to move
  // on to b.
  Frames(2);
  EXPECT_EQ(InState(a, 0, "b"), c.fires);
}

// Rows with equal values pin the comparisons as strict: 0.5 greater than 0.5 and 1 less than 1
// must not fire. The negative threshold checks that -1 counts as less than -0.5, by signed value
// and not by size.
INSTANTIATE_TEST_SUITE_P(
    Modes, ConditionTest,
    ::testing::Values(ConditionCase{"float", "greater", 0.5f, 0.6f, true}, ConditionCase{"float", "greater", 0.5f, 0.5f, false},
                      ConditionCase{"float", "less", -0.5f, -1.0f, true}, ConditionCase{"float", "less", -0.5f, 0.0f, false},
                      ConditionCase{"int", "equals", 2, 2, true}, ConditionCase{"int", "equals", 2, 3, false},
                      ConditionCase{"int", "notEqual", 2, 3, true}, ConditionCase{"int", "notEqual", 2, 2, false},
                      ConditionCase{"int", "greater", 1, 2, true}, ConditionCase{"int", "less", 1, 1, false},
                      ConditionCase{"bool", "if", 0, 1, true}, ConditionCase{"bool", "if", 0, 0, false},
                      ConditionCase{"bool", "ifNot", 0, 0, true}, ConditionCase{"bool", "ifNot", 0, 1, false},
                      ConditionCase{"trigger", "if", 0, 1, true}, ConditionCase{"trigger", "if", 0, 0, false}));

TEST_F(StateMachineTest, WritesToAMissingParameterAreIgnoredWithOneWarning) {
  // Attached before the animator is made, so a warning given during loading would be counted too.
  testing_support::LogCapture log(engine->log());
  eng::Animator& a = MakeAnimator(Controller("chain", kTriggerChain));
  a.SetFloat(Id("nope"), 1.0f);
  // A parameter of another kind is treated like a missing one: the write is dropped, so the
  // trigger stays unset and the machine stays in a.
  a.SetFloat(Id("go"), 1.0f);  // a trigger, not a float
  // The controller has a single layer, so index 7 is out of range.
  a.SetLayerWeight(7, 0.0f);
  Frames(2);
  EXPECT_TRUE(InState(a, 0, "a"));
  EXPECT_FALSE(a.GetBool(Id("go")));
  // Three bad writes and two frames leave one line in all: the warning is not repeated per write
  // or per frame.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.Contains("anim/chain.json"));
  EXPECT_TRUE(log.Contains("'actor'"));
}

struct BadMachine {
  // Becomes the suffix of the test's name through the lambda that ends the table, so it must be
  // unique and, by gtest's rules, made of letters, digits and underscores.
  const char* name;
  const char* json;
  // Full path to the entry at fault, with indexes from zero: layers[0].states[1].name is the
  // second of two twin states.
  const char* field;
  // Only a part of the message, so the wording around it is free to change.
  const char* says;
};

class BadMachineTest : public StateMachineTest, public ::testing::WithParamInterface<BadMachine> {};

TEST_P(BadMachineTest, IsRefusedNamingTheFileAndTheField) {
  const BadMachine& c = GetParam();
  dir.Write("anim/bad.json", c.json);
  try {
    engine->assets().Load("anim/bad.json");
    // FAIL returns from the test body, so a file that loads by mistake never gets as far as the
    // second load.
    FAIL() << "loaded";
  } catch (const eng::ContentError& e) {
    EXPECT_EQ(e.file(), "anim/bad.json");
    EXPECT_EQ(e.field(), c.field) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
  }
  // Refused assets are not kept half made.
  dir.Write("anim/bad.json", kTriggerChain);
  // The same path now holds a valid controller. That it loads shows the failed attempt left
  // nothing behind under this name.
  EXPECT_NO_THROW(engine->assets().Load("anim/bad.json"));
}

// The BehaviourField row relies on Recorder being registered, as its type must be accepted before
// the misspelt field can be the thing refused. FiresEveryFrame has a transition with neither
// condition nor exit time, which nothing would ever hold back. For twins, the second declaration
// is the one named.
INSTANTIATE_TEST_SUITE_P(
    Content, BadMachineTest,
    ::testing::Values(
        BadMachine{"NoLayers", R"({"type": "AnimatorController", "layers": []})", "layers", "at least one layer"},
        BadMachine{"UnknownState",
                   R"({"type": "AnimatorController", "parameters": [{"name": "go", "type": "trigger"}],
                       "layers": [{"name": "L", "states": [{"name": "a", "transitions": [{"to": "zz",
                       "conditions": [{"parameter": "go", "mode": "if"}]}]}]}]})",
                   "layers[0].states[0].transitions[0].to", "no state 'zz'"},
        BadMachine{"UnknownParameter",
                   R"({"type": "AnimatorController", "layers": [{"name": "L", "anyState": [{"to": "a",
                       "conditions": [{"parameter": "speed", "mode": "greater"}]}], "states": [{"name": "a"}]}]})",
                   "layers[0].anyState[0].conditions[0].parameter", "no parameter 'speed'"},
        BadMachine{"ModeOfAnotherKind",
                   R"({"type": "AnimatorController", "parameters": [{"name": "on", "type": "bool"}],
                       "layers": [{"name": "L", "states": [{"name": "a", "transitions": [{"to": "a",
                       "conditions": [{"parameter": "on", "mode": "greater"}]}]}]}]})",
                   "layers[0].states[0].transitions[0].conditions[0].mode", "if or ifNot"},
        BadMachine{"FiresEveryFrame",
                   R"({"type": "AnimatorController", "layers": [{"name": "L", "states": [{"name": "a",
                       "transitions": [{"to": "a"}]}]}]})",
                   "layers[0].states[0].transitions[0]", "condition or an exit time"},
        BadMachine{"TwinStates",
                   R"({"type": "AnimatorController", "layers": [{"name": "L", "states": [{"name": "a"},
                       {"name": "a"}]}]})",
                   "layers[0].states[1].name", "two states"},
        BadMachine{"TwinParameters",
                   R"({"type": "AnimatorController", "parameters": [{"name": "x"}, {"name": "x", "type": "int"}],
                       "layers": [{"name": "L", "states": [{"name": "a"}]}]})",
                   "parameters[1].name", "declared twice"},
        BadMachine{"UnknownKind",
                   R"({"type": "AnimatorController", "parameters": [{"name": "x", "type": "double"}],
                       "layers": [{"name": "L", "states": [{"name": "a"}]}]})",
                   "parameters[0].type", "unknown value 'double'"},
        BadMachine{"UnknownBehaviour",
                   R"({"type": "AnimatorController", "layers": [{"name": "L", "states": [{"name": "a",
                       "behaviours": [{"type": "Animator"}]}]}]})",
                   "layers[0].states[0].behaviours[0]", "unknown state behaviour type 'Animator'"},
        BadMachine{"BehaviourField",
                   R"({"type": "AnimatorController", "layers": [{"name": "L", "states": [{"name": "a",
                       "behaviours": [{"type": "Recorder", "lable": "x"}]}]}]})",
                   "layers[0].states[0].behaviours[0].lable", "no field 'lable'"},
        BadMachine{"DefaultState",
                   R"({"type": "AnimatorController", "layers": [{"name": "L", "defaultState": "b",
                       "states": [{"name": "a"}]}]})",
                   "layers[0].defaultState", "no state 'b'"}),
    [](const ::testing::TestParamInfo<BadMachine>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace anim_test
