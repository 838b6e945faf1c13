#pragma once
#include <cmath>

#include <SDL.h>

#include "engine/core/math.h"

namespace eng {

// Channels of 0..1 as SDL's bytes, rounded; out-of-range channels (and NaN) are pinned to 0..255.
inline SDL_Color ToSdlColor(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace eng
