/*
 * Checks when clip events fire, in what order and on which component, and what makes the loader
 * refuse one. ClipEventTest builds one-state controllers from JSON with a clip of one second, so
 * event times read as shares of a pass, and a Pinger writes each call it gets into a list that the
 * tests compare. Steps moves time by exact amounts, the first frame of a new animator only
 * entering the state. The last test does without that fixture and puts events into the game's own
 * hero clip.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim_fixture.h"
#include "engine/anim/sprite_clip_player.h"
#include "engine/content/content_error.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "game/core/game_manager.h"
#include "support/log_capture.h"

namespace anim_test {
namespace {

// Notes each call, with the object it is on.
class Pinger : public eng::Component {
 public:
  // Must be set before the first event arrives, since Ping and Add write through it unchecked.
  std::vector<std::string>* calls = nullptr;
  void Ping() { calls->push_back("ping " + gameObject().name); }
  void Add(int n) { calls->push_back("add " + std::to_string(n)); }
};

class ClipEventTest : public AnimFixture {
 protected:
  ClipEventTest() {
    // The names given here are the ones the JSON events use; they must be registered before a
    // controller naming them is loaded, or it is refused for an unknown component type.
    engine->types().Component<Pinger>("Pinger").Operation("Ping", &Pinger::Ping).Operation("Add", &Pinger::Add);
  }

  // A four-frame clip of one second at 4 frames per second, with the given events.
  eng::AnimatorController& OneState(const std::string& name, bool loop, const std::string& events,
                                    float weight = 1.0f) {
    return Controller(name, R"({"type": "AnimatorController", "layers": [{"name": "Base", "weight": )" +
                                std::to_string(weight) + R"(, "states": [{"name": "s", "clip": {"atlas": "x.json",
                                "frames": ["a", "b", "c", "d"], "rate": 4, "loop": )" +
                                (loop ? "true" : "false") + R"(, "events": )" + events + "}}]}]}");
  }

  Pinger& Listen(eng::GameObject& o) {
    auto& p = o.AddComponent<Pinger>();
    p.calls = &calls;
    return p;
  }

  // The first frame enters the states; each later one advances them by `step` seconds.
  void Steps(float step, int n) {
    for (int i = 0; i < n; ++i) engine->RunFrame(step);
  }

  std::vector<std::string> calls;
};

TEST_F(ClipEventTest, AnEventIsCalledOncePerPassEvenWhenAStepJumpsOverIt) {
  struct Case {
    const char* what;
    bool loop;
    float step;
    int steps;
    int calls;  // of the event at 0.25 s, in the steps after the one that enters the state
  };
  // A step calls the events from its start up to, but not including, its end. From 0, a step of
  // 0.25 therefore misses the event at 0.25 and the next one takes it, while a step of 2.5 meets
  // it at 0.25, 1.25 and 2.25, three calls. Without looping only the first of these exists.
  const Case cases[] = {
      {"frame steps over three passes", true, 1.0f / 60.0f, 180, 3},
      {"one step from 0 past 0.25", true, 0.3f, 1, 1},
      {"a step ending on the event's time leaves it for the next", true, 0.25f, 1, 0},
      {"the next one then calls it", true, 0.25f, 2, 1},
      {"one step over two and a half passes", true, 2.5f, 1, 3},
      {"half-second steps over three passes", true, 0.5f, 6, 3},
      {"a clip that plays once calls it once", false, 0.5f, 6, 1},
      {"and once when one step jumps past its end", false, 2.5f, 1, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    calls.clear();
    eng::Animator& a = MakeAnimator(OneState("c" + std::to_string(n++), c.loop,
                                             R"([{"time": 0.25, "component": "Pinger", "operation": "Ping"}])"));
    Listen(a.gameObject());
    // This frame only enters the state, so the steps counted below start from 0 in the clip.
    Steps(1.0f / 60.0f, 1);
    EXPECT_TRUE(calls.empty()) << c.what << ": entering calls nothing";
    Steps(c.step, c.steps);
    EXPECT_EQ(static_cast<int>(calls.size()), c.calls) << c.what;
    // Takes this case's animator out of the scene, with a frame of no length, so that it adds no
    // calls to the next case.
    engine->Destroy(a.gameObject());
    Steps(0.0f, 1);
  }
}

TEST_F(ClipEventTest, EventsRunInClipOrderWithTheirArgumentAndNotAtTimeScaleZeroOrOnASilentLayer) {
  eng::Animator& a = MakeAnimator(OneState("order", true, R"([
      {"time": 0.75, "component": "Pinger", "operation": "Add", "argument": 2},
      {"time": 0.0, "component": "Pinger", "operation": "Ping"}])"));
  Listen(a.gameObject());
  Steps(0.1f, 1);
  engine->time().timeScale = 0.0f;
  // Ten seconds of frame time, enough for ten passes if the scale were ignored.
  Steps(0.5f, 20);
  EXPECT_TRUE(calls.empty()) << "time stands still";
  engine->time().timeScale = 1.0f;
  Steps(1.0f, 1);  // one step over both: in the order the clip lists them
  // The Add at 0.75 comes before the Ping at 0.0 because it is listed first.
  EXPECT_EQ(calls, (std::vector<std::string>{"add 2", "ping actor"}));

  calls.clear();
  a.SetLayerWeight(0, 0.0f);
  // Two seconds are two passes, which would bring four calls on a layer with weight.
  Steps(0.5f, 4);
  EXPECT_TRUE(calls.empty()) << "a layer of no weight plays silently";

  // A lone clip player calls its clip's events too.
  eng::GameObject& lamp = engine->CreateObject("lamp");
  Listen(lamp);
  auto& player = lamp.AddComponent<eng::SpriteClipPlayer>();
  player.clip = OneState("lamp", true, R"([{"time": 0.5, "component": "Pinger", "operation": "Ping"}])")
                    .layers[0]
                    .states[0]
                    .clip;
  Steps(0.4f, 5);  // 0 to 2.0 s
  EXPECT_EQ(calls, (std::vector<std::string>{"ping lamp", "ping lamp"}));
}

TEST_F(ClipEventTest, TheTargetIsTheAnimatedObjectOrTheFirstLiveOneInTheScene) {
  testing_support::LogCapture log(engine->log());
  eng::GameObject& other = engine->CreateObject("other");
  // The only Pinger in the scene, so both animators below could reach it; only the one whose event
  // has the scene as its target may.
  Listen(other);
  eng::Animator& own = MakeAnimator(
      OneState("self", true, R"([{"time": 0.5, "component": "Pinger", "operation": "Ping"}])"), "lonely");
  eng::Animator& scene = MakeAnimator(
      OneState("scene", true, R"([{"time": 0.5, "component": "Pinger", "operation": "Ping", "target": "scene"}])"),
      "caller");
  Steps(0.3f, 7);  // the entering step, then 0 to 1.8 s
  // Within 1.8 s the event falls due at 0.5 and 1.5, hence two calls.
  EXPECT_EQ(calls, (std::vector<std::string>{"ping other", "ping other"})) << "the caller reaches the scene's Pinger";
  EXPECT_TRUE(log.Contains("animator on 'lonely'")) << "a missing component is a content fault, reported";
  EXPECT_TRUE(log.Contains("no Pinger to call Ping"));
  (void)own;
  (void)scene;
}

TEST_F(ClipEventTest, ABadEventRefusesTheControllerNamingTheField) {
  struct Case {
    const char* events;
    const char* message;
  };
  // Each row breaks one thing in an otherwise good event, so the message can be tied to it; 1.5 is
  // refused because the clip lasts one second.
  const Case cases[] = {
      {R"([{"time": 0.5, "component": "Nobody", "operation": "Ping"}])", "unknown component type 'Nobody'"},
      {R"([{"time": 0.5, "component": "Pinger", "operation": "Pong"}])", "Pinger has no operation 'Pong'"},
      {R"([{"time": 0.5, "component": "Pinger", "operation": "Ping", "argument": 1}])", "takes no argument"},
      {R"([{"time": 0.5, "component": "Pinger", "operation": "Add"}])", "needs an integer \"argument\""},
      {R"([{"time": 1.5, "component": "Pinger", "operation": "Ping"}])", "must fall inside it"},
      {R"([{"time": -1, "component": "Pinger", "operation": "Ping"}])", "0 or more seconds"},
      {R"([{"component": "Pinger", "operation": "Ping"}])", "needs a \"time\""},
      {R"([{"time": 0.5, "component": "Pinger", "operation": "Ping", "target": "parent"}])", "\"self\" or \"scene\""},
      {R"([{"time": 0.5, "component": "Pinger", "operation": "Ping", "when": 1}])", "no key 'when'"},
  };
  int n = 0;
  for (const Case& c : cases) {
    try {
      OneState("bad" + std::to_string(n++), true, c.events);
      ADD_FAILURE() << c.events << " was taken";
    } catch (const eng::ContentError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
      EXPECT_NE(what.find("events[0]"), std::string::npos) << what;
    }
  }
}

// The shipped hero in the shipped level, its run clip given two events: one pings a probe, the
// other pauses the game through the shipped GameManager, so time stands still from that pass on.
TEST(ClipEventShipped, TheHerosRunClipPausesTheGameOnceAndTimeScaleZeroCallsNoMore) {
  testing_support::TempDir data;
  auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT, data.path());
  engine->types().Component<Pinger>("Pinger").Operation("Ping", &Pinger::Ping);
  ASSERT_TRUE(engine->LoadSceneNow("Start"));
  ASSERT_TRUE(engine->LoadSceneNow("test_level"));
  eng::GameObject* hero = engine->FindObject("Hero");
  ASSERT_NE(hero, nullptr);
  eng::GameObject* body = hero->FindChild("Body");
  ASSERT_NE(body, nullptr);
  eng::Animator* anim = body->GetComponent<eng::Animator>();
  ASSERT_NE(anim, nullptr);
  std::vector<std::string> calls;
  eng::GameObject& probe = engine->CreateObject("probe");
  probe.AddComponent<Pinger>().calls = &calls;

  eng::AnimatorController& machine = *anim->controller;
  const int run = machine.FindState(0, Id("run"));
  ASSERT_GE(run, 0);
  eng::SpriteClip& clip = machine.layers[0].states[static_cast<std::size_t>(run)].clip;
  // Built in code because the clip is already loaded, so type and op are looked up here from the
  // names. Find has to succeed before FindOperation is called on its result, which is why Pinger
  // is registered before this point.
  auto event = [&](const char* type, const char* op) {
    eng::ClipEvent e;
    e.time = clip.length() * 0.5f;
    e.component = type;
    e.operation = op;
    e.target = eng::ClipEvent::Target::Scene;
    e.type = engine->types().Find(type);
    e.op = e.type->FindOperation(op);
    return e;
  };
  // Both fall at half a pass and run in this order, so the ping is noted in the step that also
  // pauses.
  clip.events = {event("Pinger", "Ping"), event("GameManager", "Pause")};

  const auto now = engine->time().frameCount;
  // The key goes down in the next frame and the script does not release it, so the hero keeps
  // running until the pause.
  engine->system<eng::Input>()->Play(
      eng::ParseInputScript(std::to_string(now + 1) + " key down Right\n", "hold_right.txt"));
  int frames = 0;
  // The limit of 300 frames makes a hero that does not run fail the check below instead of looping
  // for ever.
  while (engine->time().timeScale != 0.0f && frames < 300) {
    testing_support::RunFrames(*engine, 1);
    ++frames;
  }
  ASSERT_EQ(engine->time().timeScale, 0.0f) << "the hero never ran half a pass";
  EXPECT_TRUE(InState(*anim, 0, "run"));
  EXPECT_EQ(calls, (std::vector<std::string>{"ping probe"}));
  testing_support::RunFrames(*engine, 120);
  EXPECT_EQ(calls.size(), 1u) << "paused, the clip stands still";

  game::GameManager::Instance->Play();
  testing_support::RunFrames(*engine, 1);
  EXPECT_GT(engine->time().timeScale, 0.0f);
}

}  // namespace
}  // namespace anim_test
