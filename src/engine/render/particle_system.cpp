/*
 * Runs one particle emitter: playback calls flip its flags, each step ages and moves the living
 * before adding new particles, and drawing turns them into sprite copies or flat quads. Waking
 * must come before emission, because it seeds the generator that emission draws from. Each step
 * that ends with live particles also refreshes the box handed out as their bounds.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/draw_list.h"
#include "engine/render/quad_math.h"

namespace eng {

namespace {

Color LerpColor(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

void ForEachDescendant(GameObject& o, const auto& fn) {
  for (GameObject* child : o.children()) {
    if (auto* ps = child->GetComponent<ParticleSystem>()) fn(*ps);
    ForEachDescendant(*child, fn);
  }
}
}  // namespace

// The room is taken when the system joins the world, so one switched on later takes none then;
// again at Awake for a maximum changed in between.
void ParticleSystem::Prepare() { particles_.reserve(static_cast<std::size_t>(std::max(0, maxParticles))); }

// Takes one number from the engine's generator as the seed, so the order in which systems wake
// decides which seed each one gets. Until seeded_ is set, Emit does nothing.
void ParticleSystem::Awake() {
  Renderer::Awake();
  particles_.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
  random_.Seed(engine().random().NextU32());
  seeded_ = true;
}

void ParticleSystem::Start() {
  if (playOnAwake && !playing_) Play(false);
}

template <class Fn>
void ParticleSystem::ForEachInTree(bool withChildren, Fn fn) {
  fn(*this);
  if (withChildren) ForEachDescendant(gameObject(), fn);
}

void ParticleSystem::Play(bool withChildren) {
  ForEachInTree(withChildren, [](ParticleSystem& ps) {
    // Leaves only this system's turn, so one already playing keeps its clock while its stopped
    // descendants still start.
    if (ps.playing_) return;
    ps.playing_ = true;
    ps.emitting_ = true;
    ps.time_ = 0.0f;
    ps.rateCarry_ = 0.0f;
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForEachInTree(withChildren, [clear](ParticleSystem& ps) {
    ps.playing_ = false;
    ps.emitting_ = false;
    if (clear) ps.particles_.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachInTree(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

Vec2 ParticleSystem::Origin() const { return gameObject().position().xy(); }

void ParticleSystem::EmitOne(Vec2 origin) {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle p;
  float angle = (direction + random_.Range(-spread, spread)) * kDegToRad;
  float speed = random_.Range(speedMin, speedMax);
  Vec2 offset;
  if (emitRadius > 0.0f) {
    // The root spreads the starts evenly over the disc: half the radius encloses a quarter of the
    // area, so a draw of 0.25 lands at half of emitRadius. Without it they would crowd the centre.
    float a = random_.Range(0.0f, 360.0f) * kDegToRad, d = emitRadius * std::sqrt(random_.Value());
    offset = {std::cos(a) * d, std::sin(a) * d};
  }
  p.position = (simulationSpace == ParticleSpace::World ? origin : Vec2{}) + offset;
  p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
  p.age = 0.0f;
  // Kept above zero, as Submit divides age by lifetime.
  p.lifetime = std::max(1e-3f, random_.Range(lifetimeMin, lifetimeMax));
  p.size = random_.Range(sizeMin, sizeMax);
  particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
  if (!seeded_) return;  // not created yet
  Vec2 origin = Origin();
  for (int i = 0; i < count; ++i) EmitOne(origin);
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0.0f) dt = 0.0f;
  // Age and move; the dead are swapped out, so nothing shifts or allocates.
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_.back();
      particles_.pop_back();
      // i stays put, so the particle just moved into this slot is aged in the same step.
      continue;
    }
    p.velocity.y -= gravity * dt;
    p.position = p.position + p.velocity * dt;
    ++i;
  }

  if (emitting_ && dt > 0.0f) {
    float from = time_, to = time_ + dt;
    // A looping cycle of zero length would never use up the step, and the walk below would not
    // end.
    float cycle = duration > 0.0f ? duration : 1.0f;
    Vec2 origin = Origin();
    // Walk the step cycle by cycle, so a long step still fires every burst it passes.
    while (emitting_) {
      // With a cycle of 1, time_ at 0.9 and dt of 0.3, the first pass covers 0.9 to 1.0 and the
      // second 0 to 0.2. The half-open range keeps a burst on the boundary between two steps from
      // firing in both.
      float end = std::min(to, cycle);
      for (const auto& b : bursts)
        if (b.time >= from && b.time < end) Emit(b.count);
      // The fraction of a particle is carried over: at 10 a second and steps of 0.06, the first
      // step reaches 0.6 and emits none, the second reaches 1.2, emits one and keeps 0.2.
      rateCarry_ += rateOverTime * (end - from);
      int n = static_cast<int>(rateCarry_);
      rateCarry_ -= static_cast<float>(n);
      for (int i = 0; i < n; ++i) EmitOne(origin);
      if (to < cycle) {
        time_ = to;
        break;
      }
      if (!looping) {
        time_ = cycle;
        emitting_ = false;
        break;
      }
      from = 0.0f;
      to -= cycle;
      time_ = 0.0f;
    }
  }
  // Once a system that does not loop has finished its cycle, it counts as playing until its last
  // particle dies.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;

  Vec2 base = simulationSpace == ParticleSpace::Local ? Origin() : Vec2{};
  // With no particles the old box stays as it was; WorldBounds returns false then.
  if (!particles_.empty()) {
    bounds_ = WorldRect::Around(particles_.front().position + base);
    for (const auto& p : particles_) bounds_.Include(p.position + base);
    float pad = std::max(sizeMin, sizeMax) * std::max(1.0f, endSize);
    bounds_.minX -= pad;
    bounds_.minY -= pad;
    bounds_.maxX += pad;
    bounds_.maxY += pad;
  }
}

bool ParticleSystem::WorldBounds(WorldRect& out) const {
  if (particles_.empty()) return false;
  out = bounds_;
  return true;
}

void ParticleSystem::Submit(DrawList& list, const CameraView& view, SDL_Renderer* target) {
  const Vec2 base = simulationSpace == ParticleSpace::Local ? Origin() : Vec2{};
  const float k = view.pixelsPerUnit();
  SDL_Texture* texture = sprite ? sprite.atlas->TextureFor(target) : nullptr;
  const float aspect = sprite ? static_cast<float>(sprite.Frame().shownWidth()) / static_cast<float>(sprite.Frame().shownHeight()) : 1.0f;
  // Where a particle lands, in whole view pixels.
  auto place = [&](const Particle& p, float t, float& x0, float& y0, float& x1, float& y1) {
    const float h = p.size * Lerp(1.0f, endSize, t) * k, w = h * aspect;
    const Vec2 c = view.ToScreen(p.position + base);
    x0 = RoundToWhole(c.x - w * 0.5f);
    y0 = RoundToWhole(c.y - h * 0.5f);
    // A width that rounds to zero still covers one pixel.
    x1 = x0 + std::max(1.0f, RoundToWhole(w));
    y1 = y0 + std::max(1.0f, RoundToWhole(h));
  };
  if (texture != nullptr) {
    const SDL_Rect frame = FrameRect(sprite.Frame());
    for (const auto& p : particles_) {
      const float t = p.age / p.lifetime;
      float x0, y0, x1, y1;
      place(p, t, x0, y0, x1, y1);
      list.AddCopy(texture, frame, SDL_FRect{x0, y0, x1 - x0, y1 - y0}, ToSdlColor(LerpColor(startColor, endColor, t)));
    }
    return;
  }
  // Flat quads (or a picture without pixels to draw it with), written straight into the list.
  SDL_Vertex* v = list.AddQuads(nullptr, particles_.size());
  for (const auto& p : particles_) {
    const float t = p.age / p.lifetime;
    float x0, y0, x1, y1;
    place(p, t, x0, y0, x1, y1);
    const SDL_Color tint = ToSdlColor(LerpColor(startColor, endColor, t));
    v[0] = SDL_Vertex{{x0, y0}, tint, {0.0f, 0.0f}};
    v[1] = SDL_Vertex{{x1, y0}, tint, {1.0f, 0.0f}};
    v[2] = SDL_Vertex{{x1, y1}, tint, {1.0f, 1.0f}};
    v[3] = SDL_Vertex{{x0, y1}, tint, {0.0f, 1.0f}};
    // Four vertices a particle, in step with the count asked of AddQuads.
    v += 4;
  }
}

}  // namespace eng
