#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstring>

namespace testing_support {

// A background that is not flat, so a copy put one pixel off shows.
inline void FillPatternedBackground(SDL_Surface* surface) {
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x)
      static_cast<Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x] =
          0xFF000000u | static_cast<Uint32>((x * 5) % 256 << 8) | static_cast<Uint32>((y * 3) % 256);
}

// How many rows of two 32-bit surfaces of one size differ in any byte.
inline int RowsNotAlike(const SDL_Surface* a, const SDL_Surface* b) {
  int differing = 0;
  for (int y = 0; y < a->h; ++y)
    differing += std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                             static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                             static_cast<std::size_t>(a->w) * 4) != 0;
  return differing;
}

}  // namespace testing_support
