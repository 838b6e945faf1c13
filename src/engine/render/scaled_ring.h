#pragma once
#include <SDL.h>

namespace eng {

// What a kept texture holds of one picture drawn a whole `k` times its size: a window of its
// texels, each as its k x k pixels, laid out as a ring (texel (x, y) at pixel ((x mod cols) k,
// (y mod rows) k)). A picture that scrolls by a few texels then needs only those few columns or
// rows scaled in; the rest stays where it was. Plain bookkeeping: the caller does the copying.
class ScaledRing {
 public:
  // A texel rectangle of the picture and the ring's pixels that hold it.
  struct Place {
    SDL_Rect texels;
    SDL_Rect pixels;
  };
  // A rectangle of the picture drawn k times (its pixels) and the ring's pixels that hold it.
  struct Span {
    SDL_Rect scaled;
    SDL_Rect pixels;
  };

  // Holds nothing, for `picture` at `k`, `cols` x `rows` texels at once.
  void Reset(const void* picture, int k, int cols, int rows);
  void Forget() { held_ = SDL_Rect{0, 0, 0, 0}; }
  // Trusts only what it holds inside `texels` from now on.
  void KeepOnly(const SDL_Rect& texels);
  const void* picture() const { return picture_; }
  int k() const { return k_; }
  int width() const { return cols_ * k_; }
  int height() const { return rows_ * k_; }
  const SDL_Rect& held() const { return held_; }

  // Makes it hold `need` (texels) beside what it holds, or, when both do not fit in one window and
  // `mayDrop`, beside what it can keep of it. Fills `scaleIn` with what must be scaled in now, cut
  // at the ring's seams (at most 16). False when `need` cannot be held (then nothing changed).
  bool Take(const SDL_Rect& need, bool mayDrop, Place (&scaleIn)[16], int& count);
  // Where the ring holds `scaled` (pixels of the picture drawn k times, inside what it holds),
  // cut at its seams: at most four.
  int Find(const SDL_Rect& scaled, Span (&out)[4]) const;

 private:
  void Add(const SDL_Rect& texels, Place (&scaleIn)[16], int& count) const;

  const void* picture_ = nullptr;
  int k_ = 1, cols_ = 0, rows_ = 0;
  SDL_Rect held_{0, 0, 0, 0};  // texels
};

}  // namespace eng
