// Cost of a frame of a scene with 1,000 objects running per-frame updates, and the heap
// allocations such a frame makes once warm (counted by a replaced global operator new).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/app/engine_modules.h"
#include "engine/core/engine.h"
#include "engine/core/frame_profile.h"
#include "engine/core/routine.h"
#include "engine/content/type_builder.h"
#include "support/alloc_counter.h"

namespace {

// A little of everything a game component does each frame: read time, move, look at a flag.
class Mover : public eng::Component {
 public:
  float speed = 1.0f;
  int ticks = 0;
  void Update() override {
    auto& o = gameObject();
    o.localPosition.x += speed * engine().time().deltaTime;
    if (o.localPosition.x > 10.0f) o.localPosition.x = -10.0f;
    ++ticks;
  }
  void FixedUpdate() override { speed = -speed * -1.0f; }
  void LateUpdate() override { ticks += gameObject().activeSelf() ? 0 : 1; }
  void Beat() { ++ticks; }
  eng::Routine Pulse() {
    for (;;) co_await eng::WaitSeconds{0.25f};
  }
};

std::unique_ptr<eng::Engine> MakeScene(int count) {
  auto engine = eng::CreateEngine(eng::EngineConfig{});
  engine->types().Component<Mover>("Mover").Field("speed", &Mover::speed).Operation("Beat", &Mover::Beat);
  for (int i = 0; i < count; ++i) {
    auto& o = engine->CreateObject("mover");
    auto& m = o.AddComponent<Mover>();
    m.speed = 0.5f + static_cast<float>(i % 7);
    if (i % 10 == 0) m.InvokeRepeating("Beat", 0.1f, 0.1f);
    if (i % 10 == 5) m.StartRoutine(m.Pulse());
  }
  for (int i = 0; i < 120; ++i) engine->RunFrame(1.0f / 60.0f);  // warm: starts done, lists grown
  return engine;
}

void BM_FrameWith1000Objects(benchmark::State& state) {
  auto engine = MakeScene(static_cast<int>(state.range(0)));
  std::uint64_t before = alloc_counter::NewCalls();
  std::size_t frames = 0;
  for (auto _ : state) {
    engine->RunFrame(1.0f / 60.0f);
    ++frames;
  }
  std::uint64_t made = alloc_counter::NewCalls() - before;
  state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(frames);
  state.SetItemsProcessed(static_cast<int64_t>(frames * state.range(0)));
}
BENCHMARK(BM_FrameWith1000Objects)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Takes the profile's lines and keeps only their size, so the figure is the profile's own cost.
class CountingSink : public eng::ProfileSink {
 public:
  std::size_t bytes = 0;
  void Write(std::string_view line) override { bytes += line.size(); }
};

// The same frame under --profile: its cost beside the one above, and no allocation once warm.
void BM_FrameWith1000ObjectsProfiled(benchmark::State& state) {
  auto engine = MakeScene(static_cast<int>(state.range(0)));
  CountingSink sink;
  eng::FrameProfile profile(sink);
  engine->SetProfile(&profile);
  for (int i = 0; i < 10; ++i) engine->RunFrame(1.0f / 60.0f);  // every section named once
  std::uint64_t before = alloc_counter::NewCalls();
  std::size_t frames = 0;
  for (auto _ : state) {
    engine->RunFrame(1.0f / 60.0f);
    ++frames;
  }
  std::uint64_t made = alloc_counter::NewCalls() - before;
  state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(frames);
  state.counters["profile_bytes_per_frame"] = static_cast<double>(sink.bytes) / static_cast<double>(frames + 10);
  state.SetItemsProcessed(static_cast<int64_t>(frames * state.range(0)));
  engine->SetProfile(nullptr);
}
BENCHMARK(BM_FrameWith1000ObjectsProfiled)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
