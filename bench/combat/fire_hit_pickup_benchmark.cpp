// A frame of test_level in which the hero fires, its bullets hit targets and end in hit effects,
// the rifle reloads, and a star and a box are picked up again and again; and the heap calls such
// a frame makes once the pools are filled and every path has been taken.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/application.h"
#include "engine/app/engine_modules.h"
#include "engine/content/asset_store.h"
#include "engine/core/engine.h"
#include "engine/content/project_settings.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider_2d.h"
#include "game/level/collectibles.h"
#include "game/player/health_behavior.h"
#include "game/player/player_ak_weapon.h"
#include "game/register_types.h"
#include "support/alloc_counter.h"
#include "support/shipped_level.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr float kGroundY = 1.12f;  // the hero's height standing on test_level's ground

// Counts hits and never dies, so the targets stand through the whole run.
class Target : public game::HealthBehavior {
 public:
  static inline long hits = 0;
  void TakeDamage(int) override { ++hits; }
};

void Key(eng::Input& input, eng::Engine& engine, eng::Key key, eng::InputAction action) {
  eng::InputEvent e;
  e.frame = engine.time().frameCount + 1;
  e.device = eng::InputDevice::Key;
  e.action = action;
  e.key = key;
  input.Inject(e);
}

using bench_support::Place;

void BM_FireHitPickupFrame(benchmark::State& state) {
  std::string error;
  std::unique_ptr<eng::Engine> owned = bench_support::StartShippedScene("test_level", false, error);
  if (!owned) {
    state.SkipWithError(error.c_str());
    return;
  }
  eng::Engine& engine = *owned;
  for (float x : {7.4f, 9.45f}) {
    eng::GameObject& t = engine.CreateObject("Target");
    t.SetPosition({x, kGroundY, 0.0f});
    t.SetTag(engine.project().TagIndex("Enemy"));
    t.SetLayer(engine.project().LayerIndex("Enemy"));
    t.AddComponent<eng::BoxCollider2D>().size = {0.1f, 0.4f};
    t.AddComponent<Target>();
  }
  eng::GameObject& star = Place(engine, "Star", 8.75f, kGroundY);
  eng::GameObject& box = Place(engine, "HealthBox", 8.25f, kGroundY - 0.16f);
  auto* starItem = star.GetComponent<game::Collectibles>();
  auto* boxItem = box.GetComponent<game::Collectibles>();
  auto* rifle = engine.FindObject("Hero")->GetComponent<game::PlayerAKWeapon>();
  auto& input = *engine.system<eng::Input>();

  long pickups = 0;
  long shots = 0;
  // Back and forth over the star and the box with fire held; both are laid out again at each turn.
  auto frame = [&](std::uint64_t n) {
    const std::uint64_t phase = n % 120;
    if (n == 0) Key(input, engine, eng::Key::LeftCtrl, eng::InputAction::Down);
    if (phase == 0) Key(input, engine, eng::Key::Right, eng::InputAction::Down);
    if (phase == 50) Key(input, engine, eng::Key::Right, eng::InputAction::Up);
    if (phase == 60) Key(input, engine, eng::Key::Left, eng::InputAction::Down);
    if (phase == 110) Key(input, engine, eng::Key::Left, eng::InputAction::Up);
    if (phase == 55 || phase == 115) {
      pickups += (starItem->worked ? 1 : 0) + (boxItem->worked ? 1 : 0);
      starItem->worked = boxItem->worked = false;
      star.SetActive(true);
    }
    const int clip = rifle->ClipAmmo;
    engine.RunFrame(kStep);
    shots += rifle->ClipAmmo < clip ? 1 : 0;
  };
  std::uint64_t n = 0;
  for (; n < 1200; ++n) frame(n);  // pools and lists grown, every path taken, reloads included
  const long hitsBefore = Target::hits;
  const long pickupsBefore = pickups;
  const long shotsBefore = shots;
  const std::uint64_t before = alloc_counter::NewCalls();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    frame(n++);
    ++frames;
  }
  const double f = static_cast<double>(frames);
  state.counters["allocs_per_frame"] = static_cast<double>(alloc_counter::NewCalls() - before) / f;
  state.counters["hits_per_frame"] = static_cast<double>(Target::hits - hitsBefore) / f;
  state.counters["pickups_per_frame"] = static_cast<double>(pickups - pickupsBefore) / f;
  state.counters["shots_per_frame"] = static_cast<double>(shots - shotsBefore) / f;
}
BENCHMARK(BM_FireHitPickupFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
