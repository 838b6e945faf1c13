#pragma once
#include <SDL.h>

#include <cstdint>

namespace eng {

// Copies at their own size put straight on the pixels SDL's software renderer draws on, with the
// arithmetic of SDL's own 1:1 blit, so the frame is SDL's to the byte. SDL blends such a copy a
// pixel at a time behind a queued command, a clip and a blit lookup each: most of a frame of
// sprites. A blended pixel becomes s * a / 256 + d * (255 - a) / 256 in each colour (whole
// numbers, each part rounded down), its alpha sA * 255 / 256 + dA * (255 - sA) / 256; a clear
// source pixel leaves the frame's, an opaque one replaces it whole.
void BlendRow1To1(std::uint32_t* dst, const std::uint32_t* src, int n);
// The same a pixel at a time in plain arithmetic: the reference the fast row is held to.
void BlendRow1To1Plain(std::uint32_t* dst, const std::uint32_t* src, int n);

// A texture's texels, readable while a flush lasts.
struct Texels {
  const std::uint8_t* pixels = nullptr;
  int pitch = 0, w = 0, h = 0;
};

// Whether `surface` is pixels a copy can be put on this way (ARGB8888 or RGB888, unlocked).
bool TakesDirectCopies(const SDL_Surface* surface);

// `src` of `texels` onto `surface` at (x, y) of the output, cut to `view` as SDL cuts it;
// blended as above, or copied as it is when `opaque`.
void CopyOntoPixels(SDL_Surface* surface, const SDL_Rect& view, const Texels& texels, const SDL_Rect& src, int x,
                    int y, bool opaque);

}  // namespace eng
