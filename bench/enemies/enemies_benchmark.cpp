// A crowded level's frame without drawing: 100 enemies of the three kinds walking, idling,
// teasing, attacking and dying, 20 laser traps cycling, and 5 bomber spawners sending bombers
// whose bombs blow up, around an immortal hero. Reports the frame's mean cost and its heap calls
// once the pools are filled; frames that clone a new bomb (spent bombs never return to their
// pool) are counted apart. ALLOC_TRACE=1 writes the call stack of each heap call of the measured
// frames to standard error.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/app/engine_modules.h"
#include "engine/content/asset_store.h"
#include "engine/core/engine.h"
#include "game/combat/bomber_spawner.h"
#include "game/level/trap.h"
#include "game/player/player_health_behaviour.h"
#include "game/register_types.h"
#include "support/alloc_counter.h"
#include "support/shipped_level.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

using bench_support::Place;

// The ground of test_level: flat at 0.96 but for the pit (6.4 to 7.36) and the block (9.6 to 12.16).
float GroundY(float x) { return x >= 9.6f && x <= 12.16f ? 1.9f : 1.2f; }

void Populate(eng::Engine& engine) {
  const char* kinds[] = {"EnemyTrooper", "EnemyScout", "EnemyHeavy"};
  for (int i = 0; i < 100; ++i) {
    float x = 1.0f + 0.175f * static_cast<float>(i);
    if (x > 6.2f && x < 7.6f) x += 1.5f;
    Place(engine, kinds[i % 3], x, GroundY(x));
  }
  for (int i = 0; i < 20; ++i) {
    // Above the hero's path, firing left and right along the level.
    eng::GameObject& trap = Place(engine, "LaserTrap", 1.0f + 0.9f * static_cast<float>(i), 2.6f);
    if (i % 2 == 1) trap.GetComponent<game::Trap>()->dir = {-1.0f, 0.0f};
  }
  for (int i = 0; i < 5; ++i) {
    eng::GameObject& s = Place(engine, "BomberSpawner", 8.0f, 2.4f);
    auto* spawner = s.GetComponent<game::BomberSpawner>();
    spawner->start_delay = 0.3f * static_cast<float>(i);
    spawner->spawn_rate = 2.0f;
  }
}

void BM_CrowdedLevelFrame(benchmark::State& state) {
  std::string error;
  std::unique_ptr<eng::Engine> owned = bench_support::StartShippedScene("test_level", false, error);
  if (!owned) {
    state.SkipWithError(error.c_str());
    return;
  }
  eng::Engine& engine = *owned;
  engine.FindObject("Hero")->GetComponent<game::PlayerHealthBehaviour>()->Immortal = true;
  Populate(engine);
  for (int i = 0; i < 900; ++i) engine.RunFrame(kStep);  // pools grow to what the crowd needs

  std::uint64_t steady = 0, steadyAllocs = 0, cloneFrames = 0;
  alloc_counter::Trace(true);
  for (auto _ : state) {
    const std::size_t objects = engine.objects().size();
    const std::uint64_t before = alloc_counter::NewCalls();
    engine.RunFrame(kStep);
    const std::uint64_t made = alloc_counter::NewCalls() - before;
    if (engine.objects().size() == objects) {
      ++steady;
      steadyAllocs += made;
    } else {
      ++cloneFrames;
    }
  }
  alloc_counter::Trace(false);
  state.counters["allocs_per_steady_frame"] =
      steady ? static_cast<double>(steadyAllocs) / static_cast<double>(steady) : 0.0;
  state.counters["allocs_in_steady_frames"] = static_cast<double>(steadyAllocs);
  state.counters["steady_frames"] = static_cast<double>(steady);
  state.counters["bomb_clone_frames"] = static_cast<double>(cloneFrames);
}
BENCHMARK(BM_CrowdedLevelFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
