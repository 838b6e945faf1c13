#pragma once
#include <array>

#include <SDL.h>

namespace eng {

// What the opaque copies drawn later in a frame cover, gathered front to back, in output pixels.
// A copy behind them needs drawing only where they leave it seen: layers of scenery overlap (the
// ground over the near hills over the far hills over the sky), and their covered parts are most
// of what a frame would otherwise stretch and blend. Fixed room: past it, less is found covered,
// never more.
class Cover {
 public:
  static constexpr int kMostParts = 32;
  using Parts = std::array<SDL_Rect, kMostParts>;

  void Clear() { count_ = 0; }
  // An opaque copy's rectangle: from here on, everything behind it is hidden there.
  void Add(SDL_Rect r);
  // The parts of `r` left seen, as rectangles that do not overlap; together they hold every seen
  // pixel (a few covered ones too when the room for parts runs out). 0: wholly covered.
  int Seen(const SDL_Rect& r, Parts& out) const;

 private:
  static constexpr int kMostRects = 256;
  std::array<SDL_Rect, kMostRects> rects_{};
  int count_ = 0;
};

}  // namespace eng
