// Cost of the animation phase with 200 state machines, and the heap allocations it makes per step
// once warm (counted by a replaced global operator new): the hero's own machine fed like the
// character feeds it, and an enemy-like machine whose states run behaviours every frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_setup.h"
#include "engine/anim/animation_subsystem.h"
#include "engine/anim/animator.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/app/app_options.h"
#include "engine/app/engine_modules.h"
#include "engine/content/asset_store.h"
#include "engine/core/engine.h"
#include "engine/content/type_builder.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/player/player_animation_system.h"
#include "game/register_types.h"
#include "support/alloc_counter.h"

namespace {

// Times eng::AnimationSubsystem alone: both benchmarks step it directly through Animate and never
// run a whole engine frame. Each builds a fresh engine, points 200 animators at one shared
// controller and hands Measure a callback that sets their inputs for a given frame. Measure calls
// that callback before each Animate, first through an untimed warm-up and then in the timed loop,
// with one frame count running through both. The animation system must be installed before Measure
// looks it up.
constexpr int kMachines = 200;
constexpr float kStep = 1.0f / 60.0f;

std::unique_ptr<eng::Engine> MakeEngine(const std::string& contentRoot) {
  eng::EngineConfig config;
  config.contentRoot = contentRoot;
  auto engine = eng::CreateEngine(config);
  eng::RegisterEngineTypes(engine->types());
  game::RegisterGameTypes(engine->types());
  return engine;
}

// Runs and reports: cost per step of all machines, and allocations per step.
template <class Feed>
void Measure(benchmark::State& state, eng::Engine& engine, Feed&& feed) {
  // Dereferenced unchecked, so InstallAnimation has to have run on this engine.
  auto& anim = *engine.system<eng::AnimationSubsystem>();
  int frame = 0;
  // 600 steps are 10 s of animation time, longer than the period of any single input the two feeds
  // produce.
  for (int i = 0; i < 600; ++i) {  // warm: every state and transition visited, lists grown
    feed(frame++);
    anim.Animate(engine, kStep);
  }
  const std::uint64_t before = alloc_counter::NewCalls();
  std::size_t steps = 0;
  for (auto _ : state) {
    feed(frame++);
    anim.Animate(engine, kStep);
    ++steps;
  }
  // Read before the counters are set, since adding a counter allocates and would be charged to the
  // steps.
  const std::uint64_t made = alloc_counter::NewCalls() - before;
  // Per step of the whole crowd: one allocation in every machine would read as 200, not 1.
  state.counters["allocs_per_step"] = static_cast<double>(made) / static_cast<double>(steps);
  state.counters["machines"] = kMachines;
  state.SetItemsProcessed(static_cast<int64_t>(steps) * kMachines);
}

// The hero's machine over the game's art, fed every step as the character does: running, jumping,
// falling, shooting, with reloads and hits along the way.
void BM_HeroMachines(benchmark::State& state) {
  auto engine = MakeEngine(RIDGERUN_SOURCE_CONTENT);
  engine->AddSystem(std::make_unique<eng::RenderSystem>(*engine, eng::Screen::Settings{}));
  eng::InstallAnimation(*engine);
  auto& controller = engine->assets().Load<eng::AnimatorController>("anim/hero.json");
  std::vector<game::PlayerAnimationSystem*> feeds;
  for (int i = 0; i < kMachines; ++i) {
    eng::GameObject& hero = engine->CreateObject("Hero");
    hero.AddComponent<eng::SpriteRenderer>();
    auto& animator = hero.AddComponent<eng::Animator>();
    animator.controller = &controller;
    auto& feed = hero.AddComponent<game::PlayerAnimationSystem>();
    feed._anim = &animator;
    feeds.push_back(&feed);
  }
  Measure(state, *engine, [&](int frame) {
    for (int i = 0; i < kMachines; ++i) {
      // Shifts each machine 7 frames from its neighbour so they don't all change state on the same
      // step.
      const int t = frame + i * 7;
      // Cycles through -1, 0 and 1, 40 frames each: t = 30 gives -1, t = 50 gives 0, t = 100 gives
      // 1.
      const float velX = static_cast<float>((t / 40) % 3 - 1);
      const bool grounded = (t / 90) % 2 == 0;
      // Each 90 frames off the ground split into 45 rising and 45 falling: t = 100 gives 3, t =
      // 150 gives -3.
      const float velY = grounded ? 0.0f : ((t % 90) < 45 ? 3.0f : -3.0f);
      // The fourth argument holds only on the last grounded frame, such as t = 89, just before
      // grounded turns false at 90. The last one holds for 60 frames in every 240.
      feeds[i]->DoUpdate(velX, velY, grounded, grounded && t % 90 == 89, (t / 60) % 4 == 0);
      if (t % 120 == 0) feeds[i]->DoReload();
      if (t % 200 == 0) feeds[i]->DoTakeDamage();
    }
  });
}
BENCHMARK(BM_HeroMachines)->Unit(benchmark::kMicrosecond);

// Counts down in every frame of its state and fires the machine's trigger when it runs out, the
// way the enemies' condition behaviours do.
class Countdown : public eng::StateMachineBehaviour {
 public:
  float rate = 0.5f;
  float left = 0.0f;
  // Hashed once per instance, so the per-frame calls pass an int instead of a string.
  int timeId = eng::Animator::StringToHash("timeLeft");
  int nextId = eng::Animator::StringToHash("next");
  // Refilled on every entry, so time left over from an earlier stay doesn't carry over.
  void OnStateEnter(eng::Animator&, const eng::AnimatorStateInfo&, int) override { left = rate; }
  void OnStateUpdate(eng::Animator& a, const eng::AnimatorStateInfo&, int) override {
    left -= kStep;
    a.SetFloat(timeId, left);
    // Fires again on each further update while the state lasts, as left stays below zero until the
    // next entry. A rate of 0.4 takes about 24 steps of 1/60 s to run out.
    if (left <= 0.0f) a.SetTrigger(nextId);
  }
};

// Parameter names must match the strings hashed in Countdown and in the benchmark below. In walk,
// whenever the conditions for Attack hold, the one for idle holds too, so the order of the two
// transitions matters. Attack and the Blink layer move on by exit time alone, without the trigger.
constexpr const char* kPatrol = R"({"type": "AnimatorController",
  "parameters": [{"name": "timeLeft"}, {"name": "next", "type": "trigger"}, {"name": "mode", "type": "int"}],
  "layers": [{"name": "Base", "states": [
    {"name": "idle", "clip": {"frames": ["a", "b", "c", "d"], "rate": 8},
     "behaviours": [{"type": "Countdown", "rate": 0.4}, {"type": "Countdown", "rate": 0.9}],
     "transitions": [{"to": "walk", "conditions": [{"parameter": "next", "mode": "if"}]}]},
    {"name": "walk", "clip": {"frames": ["a", "b", "c", "d", "e", "f"], "rate": 12},
     "behaviours": [{"type": "Countdown", "rate": 0.7}],
     "transitions": [{"to": "Attack", "conditions": [{"parameter": "next", "mode": "if"},
                                                     {"parameter": "mode", "mode": "equals", "threshold": 1}]},
                     {"to": "idle", "conditions": [{"parameter": "next", "mode": "if"}]}]},
    {"name": "Attack", "clip": {"frames": ["a", "b", "c"], "rate": 10, "loop": false},
     "behaviours": [{"type": "Countdown", "rate": 1.0}],
     "transitions": [{"to": "idle", "exitTime": 1.0}]}]},
   {"name": "Blink", "states": [
    {"name": "off", "transitions": [{"to": "on", "exitTime": 0.5}]},
    {"name": "on", "clip": {"frames": ["x", "y"], "rate": 20, "loop": false},
     "transitions": [{"to": "off", "exitTime": 1.0, "duration": 0.05}]}]}]})";

void BM_MachinesWithBehaviours(benchmark::State& state) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "ridgerun-anim-bench";
  std::filesystem::create_directories(root / "anim");
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded.
  std::ofstream(root / "anim/patrol.json") << kPatrol;
  auto engine = MakeEngine(root.string());
  // Done before the controller is loaded, because its JSON names this type and sets its rate.
  engine->types()
      .Owned<Countdown>("Countdown")
      .Base<eng::StateMachineBehaviour>()
      .Field("rate", &Countdown::rate);
  eng::InstallAnimation(*engine);
  auto& controller = engine->assets().Load<eng::AnimatorController>("anim/patrol.json");
  std::vector<eng::Animator*> animators;
  for (int i = 0; i < kMachines; ++i) {
    auto& a = engine->CreateObject("Enemy").AddComponent<eng::Animator>();
    a.controller = &controller;
    animators.push_back(&a);
  }
  const int modeId = eng::Animator::StringToHash("mode");
  Measure(state, *engine, [&](int frame) {
    // Mode flips every 50 frames, offset by one frame per machine, so on any step exactly 100 of
    // the 200 have it at 1.
    for (int i = 0; i < kMachines; ++i) animators[i]->SetInteger(modeId, ((frame + i) / 50) % 2);
  });
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_MachinesWithBehaviours)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
