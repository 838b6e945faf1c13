#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace eng {

// A burst of `count` particles at `time` seconds into each cycle.
struct ParticleBurst {
  using ContentStruct = void;
  float time = 0.0f;
  int count = 10;
};

enum class ParticleSpace { Local, World };
template <>
struct EnumNames<ParticleSpace> {
  static constexpr std::pair<const char*, ParticleSpace> values[] = {{"Local", ParticleSpace::Local},
                                                                     {"World", ParticleSpace::World}};
};

// A particle emitter: a steady rate and timed bursts over a cycle of `duration` seconds, each
// particle with its own lifetime, speed and direction (within `spread` degrees of `direction`),
// pulled down by `gravity`, its colour and size going from start to end over its life. Drawn as
// the sprite, or as flat squares without one. Particles live in the world or move with the
// object (local space). Draws come from its own generator, seeded from the engine's at creation,
// so a run with the same seed gives the same particles. Capacity is fixed at creation.
class ParticleSystem : public Renderer {
 public:
  bool playOnAwake = true;
  bool looping = true;
  float duration = 1.0f;
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;
  float lifetimeMin = 1.0f, lifetimeMax = 1.0f;
  float speedMin = 1.0f, speedMax = 1.0f;
  float direction = 90.0f;  // degrees, counter-clockwise from +x: 90 is up
  float spread = 30.0f;     // degrees either side
  float emitRadius = 0.0f;  // particles start within this distance of the object
  float gravity = 0.0f;     // world units per second squared, downwards
  float sizeMin = 0.05f, sizeMax = 0.05f;  // world units
  float endSize = 1.0f;                    // size at the end of life, as a factor of the start
  Color startColor;
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  Sprite sprite;
  ParticleSpace simulationSpace = ParticleSpace::World;
  int maxParticles = 256;

  void Prepare() override;
  void Awake() override;
  void Start() override;

  // Starts emitting from the beginning of a cycle; a playing system goes on as it is.
  void Play(bool withChildren = true);
  // Stops emitting; live particles fade out as usual unless `clear` removes them at once.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  void Emit(int count);
  // Moves time on by `deltaTime` seconds: ages, moves and emits particles.
  void Simulate(float deltaTime);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  // Seconds into the current cycle.
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  bool WorldBounds(WorldRect& out) const override;
  void Submit(DrawList& list, const CameraView& view, SDL_Renderer* target) override;
  void Advance(float deltaTime) override { Simulate(deltaTime); }
  bool Advances() const override { return true; }

  struct Particle {
    Vec2 position, velocity;
    float age, lifetime, size;
  };
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  template <class Fn>
  void ForEachInTree(bool withChildren, Fn fn);
  void EmitOne(Vec2 origin);
  Vec2 Origin() const;

  std::vector<Particle> particles_;
  Random random_;
  float time_ = 0.0f;
  float rateCarry_ = 0.0f;
  bool playing_ = false;
  bool emitting_ = false;
  bool seeded_ = false;
  WorldRect bounds_;
};

}  // namespace eng
