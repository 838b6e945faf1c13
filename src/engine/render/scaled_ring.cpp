/*
 * Works out which texels must be scaled into a wrapping texture and where drawn pixels are found
 * in it afterwards. Reset sets the ring's size, Take moves the held window and lists the places to
 * fill, and Find turns a drawn rectangle into ring rectangles. The shared state is held_, one
 * rectangle of texels, and every rectangle is cut at the seams by CutRun. Take counts its places
 * as held at once, so the caller has to fill them before drawing what Find returns.
 */
#include "engine/render/scaled_ring.h"

#include <algorithm>

namespace eng {

namespace {
// The remainder in C++ takes the sign of `v`; adding `m` brings it into 0..m-1, so Mod(-3, 8) is
// 5.
int Mod(int v, int m) { return ((v % m) + m) % m; }

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect Bounds(const SDL_Rect& a, const SDL_Rect& b) {
  if (Empty(a)) return b;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect Meet(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x0 >= x1 || y0 >= y1) return SDL_Rect{0, 0, 0, 0};
  return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

// A run [from, from + length) cut where it crosses a multiple of `period` (length <= period):
// at most two pieces, each with where it starts in the ring.
int CutRun(int from, int length, int period, int (&at)[2], int (&start)[2], int (&len)[2]) {
  // From 14, length 5, period 16: two units stay at ring position 14 and the other three wrap to
  // position 0.
  const int in = Mod(from, period);
  const int first = std::min(length, period - in);
  at[0] = from, start[0] = in, len[0] = first;
  if (first == length) return 1;
  at[1] = from + first, start[1] = 0, len[1] = length - first;
  return 2;
}
}  // namespace

void ScaledRing::Reset(const void* picture, int k, int cols, int rows) {
  picture_ = picture;
  k_ = k;
  cols_ = cols;
  rows_ = rows;
  Forget();
}

void ScaledRing::Add(const SDL_Rect& texels, Place (&scaleIn)[16], int& count) const {
  if (Empty(texels)) return;
  int ax[2], sx[2], lx[2], ay[2], sy[2], ly[2];
  const int nx = CutRun(texels.x, texels.w, cols_, ax, sx, lx);
  const int ny = CutRun(texels.y, texels.h, rows_, ay, sy, ly);
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i)
      scaleIn[count++] = Place{SDL_Rect{ax[i], ay[j], lx[i], ly[j]}, SDL_Rect{sx[i] * k_, sy[j] * k_, lx[i] * k_, ly[j] * k_}};
}

void ScaledRing::KeepOnly(const SDL_Rect& texels) { held_ = Meet(held_, texels); }

bool ScaledRing::Take(const SDL_Rect& need, bool mayDrop, Place (&scaleIn)[16], int& count) {
  count = 0;
  if (Empty(need) || need.w > cols_ || need.h > rows_) return false;
  SDL_Rect kept = held_;
  // The box also spans a gap between the two rectangles; the gap's texels are scaled in too, so
  // held_ stays one rectangle.
  SDL_Rect all = Bounds(kept, need);
  if (all.w > cols_ || all.h > rows_) {
    if (!mayDrop) return false;
    // Keep what lies in the window of the ring's size nearest to what is held that takes `need`.
    const int x = std::clamp(kept.x, need.x + need.w - cols_, need.x);
    // With rows_ 10, rows 0 to 9 held and rows 8 to 11 needed, y becomes 2 and rows 2 to 9 stay.
    // The size check at the top keeps the lower bound from passing the upper one, as std::clamp
    // requires.
    const int y = std::clamp(kept.y, need.y + need.h - rows_, need.y);
    kept = Meet(kept, SDL_Rect{x, y, cols_, rows_});
    all = Bounds(kept, need);
  }
  if (Empty(kept)) {
    Add(all, scaleIn, count);
  } else {
    // Around what stays: full-height columns left and right, then the rows above and below it.
    Add(SDL_Rect{all.x, all.y, kept.x - all.x, all.h}, scaleIn, count);
    // A side where nothing is missing has no width or height, and Add skips it.
    Add(SDL_Rect{kept.x + kept.w, all.y, all.x + all.w - kept.x - kept.w, all.h}, scaleIn, count);
    Add(SDL_Rect{kept.x, all.y, kept.w, kept.y - all.y}, scaleIn, count);
    Add(SDL_Rect{kept.x, kept.y + kept.h, kept.w, all.y + all.h - kept.y - kept.h}, scaleIn, count);
  }
  held_ = all;
  return true;
}

int ScaledRing::Find(const SDL_Rect& scaled, Span (&out)[4]) const {
  int ax[2], sx[2], lx[2], ay[2], sy[2], ly[2];
  const int nx = CutRun(scaled.x, scaled.w, width(), ax, sx, lx);
  const int ny = CutRun(scaled.y, scaled.h, height(), ay, sy, ly);
  int n = 0;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i)
      out[n++] = Span{SDL_Rect{ax[i], ay[j], lx[i], ly[j]}, SDL_Rect{sx[i], sy[j], lx[i], ly[j]}};
  return n;
}

}  // namespace eng
