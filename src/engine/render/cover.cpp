#include "engine/render/cover.h"

#include <algorithm>

namespace eng {

namespace {
bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// The one rectangle both make when they lie side by side (or overlap) along a shared edge.
bool Joined(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
  if (a.y == b.y && a.h == b.h && a.x <= b.x + b.w && b.x <= a.x + a.w) {
    const int x = std::min(a.x, b.x);
    out = SDL_Rect{x, a.y, std::max(a.x + a.w, b.x + b.w) - x, a.h};
    return true;
  }
  if (a.x == b.x && a.w == b.w && a.y <= b.y + b.h && b.y <= a.y + a.h) {
    const int y = std::min(a.y, b.y);
    out = SDL_Rect{a.x, y, a.w, std::max(a.y + a.h, b.y + b.h) - y};
    return true;
  }
  return false;
}
}  // namespace

void Cover::Add(SDL_Rect r) {
  if (r.w <= 0 || r.h <= 0) return;
  // Tiles of a row and cells of a picture join, so a strip behind a whole row is found covered.
  for (int i = 0; i < count_;) {
    SDL_Rect joined;
    if (Contains(rects_[i], r)) return;
    if (Contains(r, rects_[i]) || Joined(rects_[i], r, joined)) {
      if (!Contains(r, rects_[i])) r = joined;
      rects_[i] = rects_[--count_];
      i = 0;
      continue;
    }
    ++i;
  }
  if (count_ < kMostRects) rects_[count_++] = r;
}

int Cover::Seen(const SDL_Rect& r, Parts& out) const {
  if (r.w <= 0 || r.h <= 0) return 0;
  int n = 1;
  out[0] = r;
  for (int k = 0; k < count_ && n > 0; ++k) {
    const SDL_Rect& c = rects_[k];
    Parts next;
    int m = 0;
    bool full = false;
    for (int i = 0; i < n && !full; ++i) {
      const SDL_Rect& p = out[i];
      SDL_Rect both;
      if (!SDL_IntersectRect(&p, &c, &both)) {
        next[m++] = p;
        continue;
      }
      // What is left of p around the covered part: the bands above and below, then either side.
      const SDL_Rect around[4] = {
          {p.x, p.y, p.w, both.y - p.y},
          {p.x, both.y + both.h, p.w, p.y + p.h - both.y - both.h},
          {p.x, both.y, both.x - p.x, both.h},
          {both.x + both.w, both.y, p.x + p.w - both.x - both.w, both.h},
      };
      int pieces = 0;
      for (const SDL_Rect& a : around) pieces += a.w > 0 && a.h > 0;
      if (m + pieces + (n - i - 1) > kMostParts) {
        full = true;
        break;
      }
      for (const SDL_Rect& a : around)
        if (a.w > 0 && a.h > 0) next[m++] = a;
    }
    if (full) return n;  // out as it stands holds every seen pixel
    std::copy(next.begin(), next.begin() + m, out.begin());
    n = m;
  }
  return n;
}

}  // namespace eng
