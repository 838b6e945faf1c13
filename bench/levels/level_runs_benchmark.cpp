// Every level played by its recorded winning run, as the game runs it headless, with the frame
// profile split into physics, per-frame updates, animation, UI and drawing (mean and 99th
// percentile of each, in ms), the heap calls of warm frames, and the level's load time; then the
// same for a stress level (300 enemies, 2,000 enemy bullets in flight, 50 laser traps, 10
// bombers), and the peak memory of one process that plays every level in turn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/engine_modules.h"
#include "engine/content/asset_store.h"
#include "engine/content/project_settings.h"
#include "engine/core/engine.h"
#include "engine/core/frame_profile.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/physics/physics_world.h"
#include "game/combat/bomber_spawner.h"
#include "game/combat/enemy_bullet.h"
#include "game/combat/pools.h"
#include "game/core/scene_controller.h"
#include "game/level/trap.h"
#include "game/player/character.h"
#include "game/player/player_health_behaviour.h"
#include "game/register_types.h"
#include "support/alloc_counter.h"
#include "support/shipped_level.h"
#include "support/warm_heap_calls.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
const std::string kContent = RIDGERUN_SOURCE_CONTENT;

// The parts of a frame the figures are split into, from the profile's phases.
enum Part { kTotal, kPhysics, kUpdates, kAnimation, kUi, kDrawing, kWork, kParts };
const char* const kPartNames[kParts] = {"total", "physics", "updates", "animation", "ui", "drawing", "work"};

// Reads each profile line as it comes, into numbers kept per frame; nothing allocates once the
// frames' room is made.
class PartsSink : public eng::ProfileSink {
 public:
  explicit PartsSink(std::size_t frames) { rows_.reserve(frames); }
  void Write(std::string_view line) override {
    if (!recording) return;
    std::array<double, kParts> row{};
    const double total = Field(line, "\"total\": ");
    const double draw = Field(line, "\"draw\": ");
    const double ui = Field(line, "\"draw.ui\": ");
    row[kTotal] = total;
    row[kPhysics] = Field(line, "\"physics\": ");
    row[kUpdates] = Field(line, "\"update\": ") + Field(line, "\"lateUpdate\": ") + Field(line, "\"delayed\": ") +
                    Field(line, "\"starts\": ");
    row[kAnimation] = Field(line, "\"animation\": ");
    row[kUi] = ui;
    row[kDrawing] = draw - ui;
    row[kWork] = total - draw;  // everything but drawing: the update work of the targets
    if (rows_.size() < rows_.capacity()) rows_.push_back(row);
  }
  // Mean and 99th percentile of a part over the recorded frames, in ms.
  std::pair<double, double> Figure(Part part) const {
    if (rows_.empty()) return {0.0, 0.0};
    std::vector<double> v;
    v.reserve(rows_.size());
    double sum = 0.0;
    for (const auto& r : rows_) {
      v.push_back(r[part]);
      sum += r[part];
    }
    std::sort(v.begin(), v.end());
    const std::size_t at = std::min(v.size() - 1, static_cast<std::size_t>(static_cast<double>(v.size()) * 0.99));
    return {sum / static_cast<double>(v.size()) / 1000.0, v[at] / 1000.0};
  }
  std::size_t frames() const { return rows_.size(); }
  bool recording = true;

 private:
  static double Field(std::string_view line, std::string_view key) {
    const std::size_t at = line.find(key);
    if (at == std::string_view::npos) return 0.0;
    return std::strtod(line.data() + at + key.size(), nullptr);
  }
  std::vector<std::array<double, kParts>> rows_;
};

double LoadMs(eng::Engine& engine, const std::string& level, std::string& error) {
  const auto start = std::chrono::steady_clock::now();
  const bool ok = engine.LoadSceneNow(level, &error);
  const auto took = std::chrono::steady_clock::now() - start;
  return ok ? std::chrono::duration<double, std::milli>(took).count() : -1.0;
}

using bench_support::ShippedLevels;

void Report(benchmark::State& state, const PartsSink& sink) {
  for (int p = 0; p < kParts; ++p) {
    const auto [mean, p99] = sink.Figure(static_cast<Part>(p));
    state.counters[std::string(kPartNames[p]) + "_mean_ms"] = mean;
    state.counters[std::string(kPartNames[p]) + "_p99_ms"] = p99;
  }
  state.counters["frames"] = static_cast<double>(sink.frames());
}

// The warm frames' heap calls as counters.
void Report(benchmark::State& state, const bench_support::WarmHeapCalls& allocs) {
  const double frames = static_cast<double>(allocs.frames);
  state.counters["allocs_per_warm_frame"] = frames > 0.0 ? static_cast<double>(allocs.calls) / frames : 0.0;
  state.counters["warm_frames_allocating"] = static_cast<double>(allocs.framesAllocating);
  state.counters["warm_heap_calls"] = static_cast<double>(allocs.calls);
  state.counters["clone_frames"] = static_cast<double>(allocs.cloneFrames);
  state.counters["last_allocating_frame"] = static_cast<double>(allocs.lastAllocatingFrame);
}

constexpr std::uint64_t kWarmFrames = 300;

// One recorded run of a level: until the result screen is up and has counted for a second.
void BM_LevelRun(benchmark::State& state, const std::string& level, bool pixels) {
  for (auto _ : state) {
    std::string error;
    auto engine = bench_support::StartShippedScene(nullptr, pixels, error);
    const double loadMs = engine ? LoadMs(*engine, level, error) : -1.0;
    if (loadMs < 0.0) {
      state.SkipWithError(error.c_str());
      return;
    }
    auto* input = engine->system<eng::Input>();
    input->Play(eng::LoadInputScript(kContent + "/scripts/win_" + level + ".txt"));
    PartsSink sink(20000);
    eng::FrameProfile profile(sink);
    engine->SetProfile(&profile);
    bench_support::WarmHeapCalls allocs;
    double outcomeAt = -1.0;
    bool won = false;
    while (engine->time().frameCount < 12000) {
      if (engine->time().frameCount < kWarmFrames) {
        engine->RunFrame(kStep);
      } else {
        allocs.Frame(*engine, kStep);
      }
      game::SceneController* scene = game::SceneController::Instance.get();
      if (outcomeAt < 0.0 && scene != nullptr && scene->hasOutcome()) {
        outcomeAt = engine->time().time;
        auto* hero = engine->FindFirst<game::Character>();
        won = hero != nullptr && !hero->dead;
      }
      if (outcomeAt >= 0.0 && engine->time().time - outcomeAt > game::SceneController::kOutcomeDelay + 1.0) break;
    }
    engine->SetProfile(nullptr);
    // Again, with its pictures and sounds already in memory: the scene's own building. (Not
    // before the run: the first load's draws from the game's random numbers would shift it.)
    const double reloadMs = LoadMs(*engine, level, error);
    if (!won) state.SkipWithError("the recorded run no longer wins its level");
    Report(state, sink);
    Report(state, allocs);
    state.counters["load_ms"] = loadMs;
    state.counters["reload_ms"] = reloadMs;
  }
}

// Ground height under x on the loaded level, or none over a pit.
bool GroundAt(eng::Engine& engine, float x, float& y) {
  auto* physics = engine.system<eng::PhysicsWorld>();
  const eng::LayerMask ground = eng::LayerMask::Of(engine.project().LayerIndex("Ground"));
  const eng::RaycastHit2D hit = physics->Raycast({x, 4.4f}, {0.0f, -1.0f}, 4.4f, ground, eng::QueryTriggers::Ignore);
  if (!hit) return false;
  y = hit.point.y;
  return true;
}

using bench_support::Place;

constexpr int kStressEnemies = 300, kStressBullets = 2000, kStressTraps = 50, kStressBombers = 10;

// Fills level_04 (the enemies' level, 60 units long): enemies over all its ground, traps hanging
// over the path, and spawners that keep ten bombers in the air.
void Populate(eng::Engine& engine) {
  const char* kinds[] = {"EnemyTrooper", "EnemyScout", "EnemyHeavy"};
  int placed = 0;
  for (float x = 3.0f; placed < kStressEnemies; x += 0.17f) {
    if (x > 58.0f) x = 3.05f + 0.01f * static_cast<float>(placed % 7);
    float y = 0.0f;
    if (!GroundAt(engine, x, y)) continue;
    Place(engine, kinds[placed % 3], x, y + 0.2f);
    ++placed;
  }
  for (int i = 0; i < kStressTraps; ++i) {
    const float x = 4.0f + 1.05f * static_cast<float>(i);
    float y = 1.0f;
    GroundAt(engine, x, y);
    eng::GameObject& trap = Place(engine, "LaserTrap", x, y + 1.3f);
    trap.GetComponent<game::Trap>()->dir = {0.0f, -1.0f};
  }
  for (int i = 0; i < kStressBombers; ++i) {
    eng::GameObject& s = Place(engine, "BomberSpawner", 8.0f, 2.4f);
    auto* spawner = s.GetComponent<game::BomberSpawner>();
    spawner->start_delay = 0.2f * static_cast<float>(i);
    spawner->spawn_rate = 3.0f;
  }
}

// Keeps kStressBullets enemy bullets in flight along the level, above the enemies' heads.
int TopUpBullets(eng::Engine& engine, std::vector<eng::Ref<game::EnemyBullet>>& flying, std::uint64_t n) {
  flying.erase(std::remove_if(flying.begin(), flying.end(),
                              [](const eng::Ref<game::EnemyBullet>& b) { return !b || !b->alive; }),
               flying.end());
  auto* pool = game::PoolOf<game::EnemyBullet>();
  int fired = 0;
  while (pool != nullptr && flying.size() < static_cast<std::size_t>(kStressBullets)) {
    game::EnemyBullet* b = pool->GetItem();
    if (b == nullptr) break;
    const float x = 2.0f + static_cast<float>((n * 7919 + flying.size() * 104729) % 5600) / 100.0f;
    const float y = 2.2f + static_cast<float>(flying.size() % 9) * 0.1f;
    b->Shot({(flying.size() % 2 == 0) ? 2.0f : -2.0f, 0.0f}, {x, y});
    flying.emplace_back(b);
    ++fired;
  }
  return fired;
}

void BM_StressLevel(benchmark::State& state) {
  for (auto _ : state) {
    std::string error;
    auto engine = bench_support::StartShippedScene(nullptr, state.range(0) != 0, error);
    if (!engine || LoadMs(*engine, "level_04", error) < 0.0) {
      state.SkipWithError(error.c_str());
      return;
    }
    engine->FindFirst<game::PlayerHealthBehaviour>()->Immortal = true;
    Populate(*engine);
    std::vector<eng::Ref<game::EnemyBullet>> flying;
    flying.reserve(kStressBullets * 2);
    std::uint64_t n = 0;
    // The pools grow to what the crowd needs, and every enemy settles into its routine.
    for (; n < 600; ++n) {
      TopUpBullets(*engine, flying, n);
      engine->RunFrame(kStep);
    }
    PartsSink sink(2000);
    eng::FrameProfile profile(sink);
    engine->SetProfile(&profile);
    bench_support::WarmHeapCalls allocs;
    double inFlight = 0.0;
    for (int i = 0; i < 1200; ++i, ++n) {
      TopUpBullets(*engine, flying, n);
      inFlight += static_cast<double>(flying.size());
      allocs.Frame(*engine, kStep);
    }
    engine->SetProfile(nullptr);
    Report(state, sink);
    Report(state, allocs);
    state.counters["bullets_in_flight"] = inFlight / 1200.0;
    state.counters["objects"] = static_cast<double>(engine->objects().size());
  }
}

long PeakRssKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// One process through every level by its recorded run, as a player's session: runs first, so the
// peak is this run's own.
void BM_FullRunPeakMemory(benchmark::State& state) {
  for (auto _ : state) {
    std::string error;
    auto engine = bench_support::StartShippedScene(nullptr, false, error);
    if (!engine) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.counters["peak_MiB_at_start"] = static_cast<double>(PeakRssKiB()) / 1024.0;
    for (const std::string& level : ShippedLevels()) {
      if (LoadMs(*engine, level, error) < 0.0) {
        state.SkipWithError(error.c_str());
        return;
      }
      auto* input = engine->system<eng::Input>();
      // Script frames count from the level's first frame.
      std::vector<eng::InputEvent> script = eng::LoadInputScript(kContent + "/scripts/win_" + level + ".txt");
      const std::uint64_t base = engine->time().frameCount;
      for (auto& e : script) e.frame += base;
      input->Play(std::move(script));
      for (int i = 0; i < 3000; ++i) engine->RunFrame(kStep);
      state.counters["peak_MiB_after_" + level] = static_cast<double>(PeakRssKiB()) / 1024.0;
    }
    state.counters["levels"] = static_cast<double>(ShippedLevels().size());
  }
  state.counters["peak_rss_MiB"] = static_cast<double>(PeakRssKiB()) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("BM_FullRunPeakMemory", BM_FullRunPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
  for (const std::string& level : ShippedLevels()) {
    for (bool pixels : {false, true}) {
      const std::string name = "BM_LevelRun/" + level + (pixels ? "/pixels:1" : "/pixels:0");
      benchmark::RegisterBenchmark(name.c_str(), [level, pixels](benchmark::State& s) { BM_LevelRun(s, level, pixels); })
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::RegisterBenchmark("BM_StressLevel", BM_StressLevel)
      ->ArgName("pixels")
      ->Arg(0)
      ->Arg(1)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
