#pragma once
#include <SDL.h>

#include "engine/core/math.h"
#include "engine/render/particle_system.h"
#include "engine/ui/rect.h"

namespace eng {

// Where a particle of an emitter on a canvas is drawn. There its lengths (sizes, speeds, the emit
// radius, gravity) are view pixels, so it scales with the canvas as the images do, and it is
// placed about the centre of its element's rectangle with y up as in the world (90 degrees still
// rises, gravity still pulls down). Whole view pixels, as the painter puts images.
struct PlacedParticle {
  SDL_Rect dst{};
  Color color;
};
PlacedParticle PlaceParticle(const ParticleSystem& system, const ParticleSystem::Particle& particle, const Rect& rect);

}  // namespace eng
