// A whole frame of the test level as the game runs it headless (input, UI, physics, the hero,
// animation, drawing with the software renderer, sound on the silent output), with the hero
// running back and forth, and the heap allocations such a frame makes once warm. pixels:0 is a
// headless run as the game makes it (no pixels unless a screenshot is asked for), pixels:1 puts
// every 1280x720 frame on the offscreen surface.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/application.h"
#include "engine/app/engine_modules.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "game/register_types.h"
#include "support/alloc_counter.h"
#include "support/shipped_level.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

void Press(eng::Input& input, eng::Engine& engine, eng::Key key, eng::InputAction action) {
  eng::InputEvent e;
  e.frame = engine.time().frameCount + 1;
  e.device = eng::InputDevice::Key;
  e.action = action;
  e.key = key;
  input.Inject(e);
}

void BM_TestLevelFrame(benchmark::State& state) {
  std::string error;
  std::unique_ptr<eng::Engine> owned = bench_support::StartShippedScene("test_level", state.range(0) != 0, error);
  if (!owned) {
    state.SkipWithError(error.c_str());
    return;
  }
  eng::Engine& engine = *owned;
  auto& input = *engine.system<eng::Input>();
  // Run right, then left, a little each way: walking dust, turning, the camera following, and the
  // hero never reaching the pit on the left (the level would end) or the step on the right.
  auto frame = [&](std::uint64_t n) {
    std::uint64_t phase = n % 120;
    if (phase == 0) Press(input, engine, eng::Key::Right, eng::InputAction::Down);
    if (phase == 40) Press(input, engine, eng::Key::Right, eng::InputAction::Up);
    if (phase == 60) Press(input, engine, eng::Key::Left, eng::InputAction::Down);
    if (phase == 100) Press(input, engine, eng::Key::Left, eng::InputAction::Up);
    engine.RunFrame(kStep);
  };
  std::uint64_t n = 0;
  for (; n < 600; ++n) frame(n);  // warm: every path of the loop taken at least twice
  std::uint64_t before = alloc_counter::NewCalls();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    frame(n++);
    ++frames;
  }
  // Taken before the counters are set: each one set is a heap call of the benchmark's own.
  const std::uint64_t calls = alloc_counter::NewCalls() - before;
  if (auto* render = engine.system<eng::RenderSystem>()) state.counters["copies"] = static_cast<double>(render->lastQuadCount());
  state.counters["allocs_per_frame"] = static_cast<double>(calls) / static_cast<double>(frames);
}
// A fixed 3,000 frames (50 s of play, checked to stay in the level) for both.
BENCHMARK(BM_TestLevelFrame)->ArgName("pixels")->Arg(0)->Arg(1)->Iterations(3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
