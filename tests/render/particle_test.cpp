/*
 * Emitters are built by one helper, overridden field by field, and run either by hand through
 * Simulate or by whole engine frames. The tests then read the particle count, the emitter's clock,
 * the playing flag or the bounds. Stepping by hand fixes the exact time, so counts can be worked
 * out from rate and bursts, while stepping by frames also brings in the engine's time scale.
 * Fields are set before Play, so emission starts from the values under test.
 */
#include <vector>

#include "engine/render/particle_system.h"
#include "render_fixture.h"

namespace {

using eng::ParticleSystem;

ParticleSystem& AddEmitter(RenderFixture& f, const char* name, eng::GameObject* parent = nullptr) {
  eng::GameObject& o = f.engine->CreateObject(name, parent);
  auto& ps = o.AddComponent<ParticleSystem>();
  // Nothing is emitted until a test calls Play, which leaves it room to override the values below.
  ps.playOnAwake = false;
  ps.lifetimeMin = 0.5f;
  ps.lifetimeMax = 1.5f;
  ps.speedMin = 0.5f;
  ps.speedMax = 2.0f;
  ps.spread = 60.0f;
  ps.gravity = 1.0f;
  ps.rateOverTime = 50.0f;
  ps.maxParticles = 500;
  return ps;
}

// A fixture outside a test, to build several engines side by side.
struct Rig : RenderFixture {
  // The base leaves this pure virtual, so a body is needed before a Rig can be created as a plain
  // local.
  void TestBody() override {}
};

// The particles are returned by value because the rig, and the engine that owns the emitter, are
// gone once this returns.
std::vector<ParticleSystem::Particle> RunDust(std::uint64_t seed) {
  Rig f;
  f.Build(seed);
  auto& ps = AddEmitter(f, "dust");
  ps.bursts = {{0.0f, 12}};
  ps.Play();
  f.Frame(40);
  return ps.particles();
}

TEST(Particles, TheSameSeedGivesTheSameParticlesAndAnotherSeedOthers) {
  auto a = RunDust(7), b = RunDust(7), c = RunDust(8);
  // Two empty runs would compare equal and prove nothing.
  ASSERT_FALSE(a.empty());
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].lifetime, b[i].lifetime);
  }
  bool differs = a.size() != c.size();
  // A difference in size already ends the loop before it starts, so c is not read past its end.
  for (std::size_t i = 0; !differs && i < a.size(); ++i) differs = !(a[i].position == c[i].position);
  EXPECT_TRUE(differs);
}

TEST_F(RenderFixture, RateAndBurstsEmitOnTimeAndStopEndsEmissionButNotTheLiving) {
  auto& ps = AddEmitter(*this, "fx");
  ps.rateOverTime = 10.0f;
  // Lives of 10 s outlast the 1.75 s simulated here, so a count changes only by emission or
  // clearing.
  ps.lifetimeMin = ps.lifetimeMax = 10.0f;
  ps.duration = 1.0f;
  ps.bursts = {{0.0f, 5}, {0.5f, 3}};
  ps.Play();
  // The half particle left over is carried on, not dropped: 0.75 s in all gives 7, and 1.25 s
  // gives 12.
  ps.Simulate(0.25f);  // the burst at 0 and 2.5 particles of rate
  EXPECT_EQ(ps.particleCount(), 5 + 2);
  ps.Simulate(0.5f);   // the burst at 0.5; rate reaches 7.5
  EXPECT_EQ(ps.particleCount(), 8 + 7);
  EXPECT_FLOAT_EQ(ps.time(), 0.75f);
  ps.Simulate(0.5f);   // wraps into the next cycle: its burst at 0 fires again
  EXPECT_EQ(ps.particleCount(), 13 + 12);
  EXPECT_NEAR(ps.time(), 0.25f, 1e-5f);
  ps.Stop(true, false);
  EXPECT_FALSE(ps.isPlaying());
  ps.Simulate(0.5f);
  EXPECT_EQ(ps.particleCount(), 25);  // nothing new, nothing cleared
  ps.Stop(true, true);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(RenderFixture, ParticlesDieAtTheEndOfTheirLifeAndAOneShotStopsPlayingWhenDone) {
  auto& ps = AddEmitter(*this, "puff");
  ps.looping = false;
  ps.duration = 0.2f;
  ps.rateOverTime = 0.0f;
  ps.lifetimeMin = ps.lifetimeMax = 0.5f;
  ps.bursts = {{0.0f, 4}};
  ps.Play();
  ps.Simulate(0.1f);
  EXPECT_EQ(ps.particleCount(), 4);
  EXPECT_TRUE(ps.isPlaying());
  ps.Simulate(0.3f);  // past the duration: no more emission, the four still live
  EXPECT_EQ(ps.particleCount(), 4);
  EXPECT_TRUE(ps.isPlaying());
  ps.Simulate(0.15f);  // born at the end of the first step, 0.45 s old now
  EXPECT_EQ(ps.particleCount(), 4);
  // Now 0.55 s old, past the 0.5 s life; playing ends with the last particle, not with the
  // duration.
  ps.Simulate(0.1f);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(RenderFixture, PlayAndStopReachChildrenOnlyWhenAsked) {
  auto& parent = AddEmitter(*this, "parent");
  auto& child = AddEmitter(*this, "child", &parent.gameObject());
  auto& grandchild = AddEmitter(*this, "grandchild", &child.gameObject());
  parent.Play(false);
  EXPECT_TRUE(parent.isPlaying());
  EXPECT_FALSE(child.isPlaying());
  // The parent is already playing, yet the call must still reach both generations below it.
  parent.Play(true);
  EXPECT_TRUE(child.isPlaying());
  EXPECT_TRUE(grandchild.isPlaying());
  Frame(10);
  ASSERT_GT(grandchild.particleCount(), 0);
  parent.Stop(true, true);
  EXPECT_FALSE(grandchild.isPlaying());
  EXPECT_EQ(grandchild.particleCount(), 0);
  EXPECT_EQ(child.particleCount(), 0);
}

TEST_F(RenderFixture, CapacityCapsTheCountAndGameTimeDrivesTheSimulation) {
  auto& ps = AddEmitter(*this, "many");
  ps.maxParticles = 20;
  ps.rateOverTime = 1000.0f;
  ps.lifetimeMin = ps.lifetimeMax = 5.0f;
  ps.Play();
  Frame(5);
  EXPECT_EQ(ps.particleCount(), 20);
  float before = ps.time();
  engine->time().timeScale = 0.0f;
  Frame(5);
  EXPECT_FLOAT_EQ(ps.time(), before);
}

TEST_F(RenderFixture, LocalParticlesMoveWithTheirObjectAndWorldOnesStayBehind) {
  auto& local = AddEmitter(*this, "local");
  local.simulationSpace = eng::ParticleSpace::Local;
  auto& world = AddEmitter(*this, "world");
  for (ParticleSystem* ps : {&local, &world}) {
    ps->speedMin = ps->speedMax = 0.0f;
    ps->gravity = 0.0f;
    ps->rateOverTime = 0.0f;
    ps->lifetimeMin = ps->lifetimeMax = 10.0f;
    ps->Play();
    // Emitted while the object is at the origin and moved only afterwards; with no speed or
    // gravity, the simulation space alone decides where the particle ends up.
    ps->Emit(1);
    ps->gameObject().localPosition = {1.0f, 0.0f, 0.0f};
  }
  eng::WorldRect l, w;
  local.Simulate(0.01f);
  world.Simulate(0.01f);
  ASSERT_TRUE(local.WorldBounds(l));
  ASSERT_TRUE(world.WorldBounds(w));
  // A particle has an extent, so the middle of the bounds stands for its position.
  EXPECT_NEAR((l.minX + l.maxX) * 0.5f, 1.0f, 1e-4f);
  EXPECT_NEAR((w.minX + w.maxX) * 0.5f, 0.0f, 1e-4f);
}

}  // namespace
