/*
 * Computes the pixel rectangle and colour of one particle from its age, its emitter's start and
 * end values and the element's rectangle.
 */
#include "engine/ui/ui_particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace eng {

PlacedParticle PlaceParticle(const ParticleSystem& system, const ParticleSystem::Particle& p, const Rect& rect) {
  // Share of the life spent, 0 at birth and 1 at the end; the lifetime must not be zero.
  const float t = p.age / p.lifetime;
  const float h = p.size * Lerp(1.0f, system.endSize, t);
  const Sprite& sprite = system.sprite;
  const float w = sprite ? h * static_cast<float>(sprite.Frame().w) / static_cast<float>(sprite.Frame().h) : h;
  // The rectangle places it, not the element's transform: a world-space one is read from it too.
  const Vec2 at = system.simulationSpace == ParticleSpace::World ? p.position - system.gameObject().position().xy()
                                                                 : p.position;
  const Vec2 c = rect.Center();
  const float x = c.x + at.x - w * 0.5f, y = c.y - at.y - h * 0.5f;
  // The edges are rounded, not the size: x 10.4 with w 3.2 gives left 10, right 14 and width 4.
  // The minimum of one pixel keeps a tiny particle visible.
  const int left = static_cast<int>(std::lround(x)), top = static_cast<int>(std::lround(y));
  const int right = std::max(left + 1, static_cast<int>(std::lround(x + w)));
  const int bottom = std::max(top + 1, static_cast<int>(std::lround(y + h)));
  const Color& a = system.startColor;
  const Color& b = system.endColor;
  return {SDL_Rect{left, top, right - left, bottom - top},
          Color{Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)}};
}

}  // namespace eng
