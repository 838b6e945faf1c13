#pragma once
#include <vector>

#include <SDL.h>

namespace eng {

// How much of a rectangle of an image its pixels cover.
enum class Coverage { Empty, Opaque, Mixed };

Coverage CoverageOf(const SDL_Surface* image, const SDL_Rect& rect);

// A part of a large picture, in the picture's own pixels (0,0 is its top-left), and whether every
// pixel of it is opaque. Drawing only the non-empty parts, the opaque ones without blending, puts
// the same pixels on screen for a fraction of the work: backgrounds are mostly sky or nothing.
struct PicturePiece {
  SDL_Rect rect;
  bool opaque;
};

// The non-empty parts of `rect` of `image`, cut in cells and joined into as few rectangles as
// rows of equal cells allow. Empty when the picture is small enough to draw whole.
std::vector<PicturePiece> CutIntoPieces(const SDL_Surface* image, const SDL_Rect& rect);

}  // namespace eng
