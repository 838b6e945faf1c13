// Stress of the 2D physics through the engine: patrolling enemies, a swarm of trigger bullets and
// ray casts every step, one physics step per 1/60 s frame; beside it the same work written straight
// on Box2D (bare_box2d_stress.h), run in alternating blocks of frames so both see the same load,
// and the ratio of the two.
//   bench_physics --enemies 200 --bullets 1000 --rays 200 --frames 3000
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "physics/bare_box2d_stress.h"
#include "support/alloc_counter.h"
#include "engine/app/app_options.h"
#include "engine/app/engine_modules.h"
#include "engine/core/engine.h"
#include "engine/content/project_settings.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_setup.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

using Clock = std::chrono::steady_clock;

// Serves as the engine's fixed step, the length of each frame and the bare run's step, so one
// frame holds one physics step on both sides.
constexpr float kStep = 1.0f / 60.0f;
constexpr float kGroundHalfWidth = 20.0f;

struct Options {
  int enemies = 200;
  int bullets = 1000;
  int rays = 200;
  int frames = 3000;
  // "ours", "bare" or both: one alone for a profiler.
  std::string run = "both";
};

// Reads key and value pairs into o and returns false on anything it does not accept. Zero enemies,
// bullets or rays are allowed, but zero frames are not.
bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string key = argv[i];
    if (key == "--run" && i + 1 < argc) {
      o.run = argv[++i];
      if (o.run != "ours" && o.run != "bare" && o.run != "both") return false;
      continue;
    }
    int* target = key == "--enemies" ? &o.enemies
                  : key == "--bullets" ? &o.bullets
                  : key == "--rays"    ? &o.rays
                  : key == "--frames"  ? &o.frames
                                       : nullptr;
    // Also catches a --run with nothing after it, which skips the branch above and finds no target
    // here.
    if (target == nullptr || i + 1 >= argc) return false;
    char* end = nullptr;
    long v = std::strtol(argv[++i], &end, 10);
    // Text left after the number, as in "12x", is refused. The upper limit also keeps the cast to
    // int from overflowing.
    if (*end != '\0' || v < 0 || v > 1000000) return false;
    *target = static_cast<int>(v);
  }
  return o.frames > 0;
}

// Totals over the whole run, warm-up included, so that they can be compared with bare::Counters at
// the end.
struct Counters {
  std::uint64_t hits = 0;
  std::uint64_t rays = 0;
  std::uint64_t rayHits = 0;
};

// Patrols one unit either side of where it started.
struct Patrol : eng::Component {
  // Set by main right after the component is added; FixedUpdate relies on it.
  eng::Rigidbody2D* body = nullptr;
  float startX = 0.0f;
  float direction = 1.0f;
  void FixedUpdate() override {
    float x = gameObject().position().x;
    if (x > startX + 1.0f) direction = -1.0f;
    if (x < startX - 1.0f) direction = 1.0f;
    // Only the horizontal speed is imposed; the vertical one is passed back so that gravity keeps
    // acting.
    body->SetVelocity({0.8f * direction, body->velocity().y});
  }
};

struct Bullet : eng::Component {
  Counters* counters = nullptr;
  int enemyLayer = 0;
  void FixedUpdate() override {
    eng::Vec3 p = gameObject().position();
    // Moves the bullet a full ground width back and leaves its velocity alone: 20.05 becomes
    // -19.95. At 0.1 units a step one correction is enough.
    if (p.x > kGroundHalfWidth) gameObject().SetPosition({p.x - 2.0f * kGroundHalfWidth, p.y, p.z});
    if (p.x < -kGroundHalfWidth) gameObject().SetPosition({p.x + 2.0f * kGroundHalfWidth, p.y, p.z});
  }
  void OnTriggerEnter2D(eng::Collider2D& other) override {
    if (other.gameObject().layer() == enemyLayer) ++counters->hits;
  }
};

// Casts the rays of the step from the enemies: sight lines and ground probes by turns.
struct Eyes : eng::Component {
  static constexpr int kExecutionOrder = 100;
  std::vector<Patrol*>* enemies = nullptr;
  eng::PhysicsWorld* physics = nullptr;
  Counters* counters = nullptr;
  int rays = 0;
  eng::LayerMask sight;
  eng::LayerMask ground;
  void FixedUpdate() override {
    // Without enemies the modulo below would divide by zero; no ray is counted then, as in the
    // bare run.
    if (enemies->empty()) return;
    for (int k = 0; k < rays; ++k) {
      Patrol& e = *(*enemies)[static_cast<std::size_t>(k) % enemies->size()];
      eng::Vec2 from = e.gameObject().position().xy();
      // Even k looks 3 units ahead in the patrol direction, odd k probes 0.64 down. Lengths and
      // masks must match those of bare::Stress::CastRays, or the ray hits will differ.
      eng::RaycastHit2D hit = (k % 2 == 0)
                                  ? physics->Raycast(from, {e.direction, 0.0f}, 3.0f, sight, eng::QueryTriggers::Ignore)
                                  : physics->Raycast(from, {0.0f, -1.0f}, 0.64f, ground, eng::QueryTriggers::Ignore);
      ++counters->rays;
      if (hit) ++counters->rayHits;
    }
  }
};

// Marks the time around the simulation subsystem and the physics-step callbacks.
struct StepClock {
  // Two intervals meet at worldBegin: callbacks runs from callbacksBegin to it, world from it to
  // the stamp in WorldEnds. Both sums are in seconds and grow from the first frame.
  Clock::time_point callbacksBegin;
  Clock::time_point worldBegin;
  double callbacks = 0.0;
  double world = 0.0;
};
struct FirstCallback : eng::Component {
  // Callback time is counted from this stamp, so whatever ran before it in the step would be
  // missing from the sum.
  static constexpr int kExecutionOrder = -1000000;
  StepClock* clock = nullptr;
  void FixedUpdate() override { clock->callbacksBegin = Clock::now(); }
};
struct WorldBegins : eng::Subsystem {
  StepClock* clock = nullptr;
  void JoinFrame(eng::Engine& engine) {
    engine.JoinPhase("physics", [this](eng::Engine&) { SimulatePhysics(); });
  }
  void SimulatePhysics() {
    clock->worldBegin = Clock::now();
    // Closes the callback interval with the very stamp that opens the simulation interval, so no
    // time falls between the two.
    clock->callbacks += std::chrono::duration<double>(clock->worldBegin - clock->callbacksBegin).count();
  }
};
struct WorldEnds : eng::Subsystem {
  StepClock* clock = nullptr;
  void JoinFrame(eng::Engine& engine) {
    engine.JoinPhase("physics", [this](eng::Engine&) { SimulatePhysics(); });
  }
  void SimulatePhysics() {
    // Adds the time since WorldBegins ran; it must therefore come after both that system and the
    // simulation in the phase.
    clock->world += std::chrono::duration<double>(Clock::now() - clock->worldBegin).count();
  }
};

double Mean(const std::vector<double>& v) {
  double sum = 0.0;
  for (double t : v) sum += t;
  return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
}

// Reads the three load averages Linux offers. Where the file cannot be opened the strings stay
// empty and only the two spaces are returned.
std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

// Takes a copy because it sorts, then picks the nearest rank without interpolating. For 2700 times
// and p = 0.99 that is 0.99 * 2699 + 0.5 = 2672.51, so index 2672.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  std::size_t i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

}  // namespace

// Builds the same scene twice, in the engine and in bare::Stress, runs them by turns and prints
// the comparison. Returns 2 for bad arguments, 1 for a failed check and 0 otherwise.
int main(int argc, char** argv) {
  Options opt;
  if (!ParseOptions(argc, argv, opt)) {
    std::fprintf(stderr, "usage: bench_physics [--enemies N] [--bullets N] [--rays N] [--frames N] [--run ours|bare|both]\n");
    return 2;
  }

  eng::EngineConfig config;
  config.headless = true;
  auto owned = eng::CreateEngine(config);
  eng::Engine& engine = *owned;
  auto& project = engine.project();
  const int groundLayer = project.AddLayer("Ground");
  const int enemyLayer = project.AddLayer("Enemy");
  project.AddLayer("Bullet");
  // The names must be those given to AddLayer above. Enemies are not listed against themselves,
  // which matches the masks of the bare fixtures.
  project.SetSection("physics", {{"gravity", {0.0, -9.81}},
                                 {"collisions", {{"Enemy", {"Ground", "Bullet"}}, {"Bullet", {"Enemy"}}}}});
  StepClock clock;
  // WorldBegins goes in before InstallPhysics and WorldEnds after it, so that the two stand on
  // either side of the simulation in the "physics" phase. Moving one of them would spoil the time
  // split.
  auto& begins = engine.AddSystem(std::make_unique<WorldBegins>());
  begins.clock = &clock;
  eng::InstallPhysics(engine);
  auto& ends = engine.AddSystem(std::make_unique<WorldEnds>());
  ends.clock = &clock;
  engine.time().fixedDeltaTime = kStep;
  auto& physics = *engine.system<eng::PhysicsWorld>();

  Counters counters;
  eng::GameObject& ground = engine.CreateObject("Ground");
  ground.SetLayer(groundLayer);
  ground.localPosition = {0.0f, -0.25f, 0.0f};
  // Full width and height here, where Box2D's SetAsBox takes halves: 40 by 0.5 is the bare ground
  // of 20 by 0.25.
  ground.AddComponent<eng::BoxCollider2D>().size = {2.0f * kGroundHalfWidth, 0.5f};

  // Eyes keeps a pointer to this vector, so it has to live as long as frames are run.
  std::vector<Patrol*> enemies;
  enemies.reserve(static_cast<std::size_t>(opt.enemies));
  for (int i = 0; i < opt.enemies; ++i) {
    eng::GameObject& o = engine.CreateObject("Enemy");
    o.SetLayer(enemyLayer);
    // The same formula as in the bare constructor. Start positions, speeds and sizes have to be
    // changed in both places together, or the hit counts no longer agree.
    float x = -kGroundHalfWidth + 1.0f + (2.0f * kGroundHalfWidth - 2.0f) * (static_cast<float>(i) + 0.5f) /
                                             static_cast<float>(opt.enemies);
    o.localPosition = {x, 0.125f, 0.0f};
    auto& rb = o.AddComponent<eng::Rigidbody2D>();
    rb.fixedRotation = true;
    o.AddComponent<eng::BoxCollider2D>().size = {0.16f, 0.24f};
    auto& patrol = o.AddComponent<Patrol>();
    patrol.body = &rb;
    patrol.startX = x;
    patrol.direction = i % 2 == 0 ? 1.0f : -1.0f;
    enemies.push_back(&patrol);
  }
  for (int i = 0; i < opt.bullets; ++i) {
    eng::GameObject& o = engine.CreateObject("Bullet");
    o.SetLayer(project.LayerIndex("Bullet"));
    float spread = static_cast<float>(i) * 0.6180339f;
    spread -= static_cast<float>(static_cast<int>(spread));
    o.localPosition = {-kGroundHalfWidth + 2.0f * kGroundHalfWidth * static_cast<float>(i) / static_cast<float>(opt.bullets),
                       0.03f + 0.18f * spread, 0.0f};
    auto& rb = o.AddComponent<eng::Rigidbody2D>();
    // Velocity alone carries the bullet, 6 / 60 = 0.1 units a step, the distance MoveBullets adds
    // by hand in the bare run.
    rb.bodyType = eng::BodyType::Kinematic;
    rb.SetVelocity({i % 2 == 0 ? 6.0f : -6.0f, 0.0f});
    auto& c = o.AddComponent<eng::CircleCollider2D>();
    c.radius = 0.02f;
    c.isTrigger = true;
    auto& b = o.AddComponent<Bullet>();
    b.counters = &counters;
    b.enemyLayer = enemyLayer;
  }
  eng::GameObject& rig = engine.CreateObject("Rig");
  auto& eyes = rig.AddComponent<Eyes>();
  eyes.enemies = &enemies;
  eyes.physics = &physics;
  eyes.counters = &counters;
  eyes.rays = opt.rays;
  eyes.sight = eng::LayerMask::Of(enemyLayer).With(groundLayer);
  eyes.ground = eng::LayerMask::Of(groundLayer);
  rig.AddComponent<FirstCallback>().clock = &clock;

  // Built even when only "ours" is run; it is then never stepped and its counters stay at zero.
  bare::Stress bareStress(opt.enemies, opt.bullets, opt.rays, kGroundHalfWidth);

  // 3000 frames give min(301, 300) = 300 warm-up frames and 2700 timed ones; 50 frames give 6. A
  // single frame is all warm-up, so nothing is timed.
  const int warm = std::min(opt.frames / 10 + 1, 300);
  constexpr int kBlock = 100;
  std::vector<double> frameTimes;
  std::vector<double> bareTimes;
  frameTimes.reserve(static_cast<std::size_t>(opt.frames));
  bareTimes.reserve(static_cast<std::size_t>(opt.frames));
  std::uint64_t newWarm = 0;
  std::uint64_t mallocWarm = 0;
  std::uint64_t newMax = 0;
  std::uint64_t mallocMax = 0;
  double worldWarm = 0.0;
  double callbacksWarm = 0.0;
  const std::string loadBefore = LoadAverage();
  auto runOurs = [&](int f) {
    // The clock has been summing since frame 0; these snapshots are subtracted later to leave only
    // the timed frames.
    if (f == warm) {
      worldWarm = clock.world;
      callbacksWarm = clock.callbacks;
    }
    // Allocation counts are read outside t0 and t1, so reading them does not add to the frame
    // time. The push_back below comes after the second reading and is not counted either.
    std::uint64_t news = alloc_counter::NewCalls();
    std::uint64_t mallocs = alloc_counter::MallocCalls();
    auto t0 = Clock::now();
    engine.RunFrame(kStep);
    auto t1 = Clock::now();
    std::uint64_t newDelta = alloc_counter::NewCalls() - news;
    std::uint64_t mallocDelta = alloc_counter::MallocCalls() - mallocs;
    if (f >= warm) {
      frameTimes.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      newWarm += newDelta;
      mallocWarm += mallocDelta;
      newMax = std::max(newMax, newDelta);
      mallocMax = std::max(mallocMax, mallocDelta);
    }
  };
  auto runBare = [&](int f) {
    auto t0 = Clock::now();
    bareStress.Step(kStep);
    auto t1 = Clock::now();
    if (f >= warm) bareTimes.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  };
  // Both sides run the same frame numbers, block by block: 250 frames become 0-99, 100-199 and
  // 200-249. The warm-up limit thus falls on the same frame for each.
  for (int begin = 0; begin < opt.frames; begin += kBlock) {
    const int end = std::min(begin + kBlock, opt.frames);
    if (opt.run != "bare") {
      for (int f = begin; f < end; ++f) runOurs(f);
    }
    if (opt.run != "ours") {
      for (int f = begin; f < end; ++f) runBare(f);
    }
  }
  const std::string loadAfter = LoadAverage();
  // At least 1, so the divisions below hold when the engine side was left out or had no timed
  // frame.
  const double measured = static_cast<double>(std::max<std::size_t>(frameTimes.size(), 1));
  const double mean = Mean(frameTimes);
  const double bareMean = Mean(bareTimes);
  // Seconds summed over the timed frames, turned into milliseconds per frame.
  const double worldMs = (clock.world - worldWarm) * 1000.0 / measured;
  const double callbacksMs = (clock.callbacks - callbacksWarm) * 1000.0 / measured;
  auto stats = physics.stats();

  std::printf("physics stress: %d enemies, %d bullets, %d rays, %d frames (%d warm-up), one 1/60 s step a frame\n",
              opt.enemies, opt.bullets, opt.rays, opt.frames, warm);
  std::printf("  frame: mean %.3f ms, p99 %.3f ms\n", mean, Percentile(frameTimes, 0.99));
  std::printf("  physics share: simulation %.3f ms (%.0f%%), step callbacks with the rays %.3f ms (%.0f%%)\n", worldMs,
              mean > 0 ? 100.0 * worldMs / mean : 0.0, callbacksMs, mean > 0 ? 100.0 * callbacksMs / mean : 0.0);
  std::printf("  bullet hits on enemies: %llu; ray hits: %llu of %llu rays\n",
              static_cast<unsigned long long>(counters.hits), static_cast<unsigned long long>(counters.rayHits),
              static_cast<unsigned long long>(counters.rays));
  std::printf("  at the end: %d bodies, %d contacts, %d touching trigger pairs\n", stats.bodies, stats.contacts,
              stats.touchingTriggerPairs);
  std::printf("  heap allocations per warm frame (target 0): operator new %.3f (most in a frame %llu), "
              "malloc incl. Box2D %.3f (most %llu)\n",
              static_cast<double>(newWarm) / measured, static_cast<unsigned long long>(newMax),
              static_cast<double>(mallocWarm) / measured, static_cast<unsigned long long>(mallocMax));
  const bare::Counters& bc = bareStress.counters();
  std::printf("  bare Box2D, the same work: mean %.3f ms, p99 %.3f ms; bullet hits %llu; ray hits %llu of %llu; "
              "%d contacts, %d touching pairs\n",
              bareMean, Percentile(bareTimes, 0.99), static_cast<unsigned long long>(bc.hits),
              static_cast<unsigned long long>(bc.rayHits), static_cast<unsigned long long>(bc.rays),
              bareStress.contacts(), bareStress.touchingPairs());
  // Counts are compared only when both sides ran, since a side left out stays at zero and would
  // always seem to differ.
  const bool same = opt.run != "both" || bc.hits == counters.hits && bc.rayHits == counters.rayHits;
  std::printf("  ours against bare Box2D: %.3f (target <= 1.1)%s; load average %s before, %s after\n",
              bareMean > 0.0 ? mean / bareMean : 0.0, same ? "" : "; THE COUNTS DIFFER", loadBefore.c_str(),
              loadAfter.c_str());
  // Success needs no operator new call in the timed frames and equal counts. The malloc figures
  // and the 1.1 ratio are only printed and do not affect the exit code.
  return newWarm == 0 && same ? 0 : 1;
}
