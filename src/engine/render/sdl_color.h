#pragma once
#include <cmath>

#include <SDL.h>

#include "engine/core/math.h"

namespace eng {

// Channels of 0..1 as SDL's bytes, rounded; out-of-range channels (and NaN) are pinned to 0..255.
inline SDL_Color ToSdlColor(Color c) {
  // Comparisons, not fmin/fmax: the same bytes (NaN fails both, so pins to 0) without a libm call.
  auto b = [](float v) { return static_cast<Uint8>((v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace eng
