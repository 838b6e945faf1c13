#pragma once
#include <SDL.h>

#include <cstdint>

#include "engine/render/direct_copy.h"

namespace eng {

// `rect` (output pixels) of a copy of `src` drawn kx x ky times its size with its top-left at
// (x, y), put straight on the pixels as SDL puts a scaled copy that reaches past the frame's
// edge: each texel scaled to its kx x ky pixels, then put on 1:1, blended with SDL's 1:1
// arithmetic or, when `opaque`, as it is (without its fourth byte on RGB888, as SDL writes it).
// `row` is room for rect.w pixels.
void ScaledOntoPixels(SDL_Surface* surface, const Texels& texels, const SDL_Rect& src, int x, int y, int kx, int ky,
                      const SDL_Rect& rect, bool opaque, std::uint32_t* row);

}  // namespace eng
