#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/readable_texture.h"
#include "engine/render/scaled_ring.h"

namespace eng {

// A picture drawn over a copy, from the same texture, blended: a sky's sun. `dst` in view pixels.
struct Overlay {
  SDL_Rect src;
  SDL_FRect dst;
};

// Copies drawn a whole number of times larger on SDL's software renderer. A scaled copy that
// reaches past the screen's edge is scaled by SDL into a temporary surface of its whole size,
// made and filled every time though most of it is never seen (a background strip at twice its
// size: 4096x800 pixels for a screenful). This scales only the texels in view, into one kept
// scratch texture, and puts them on the screen as SDL would have: the same pixels, no heap.
class ScaledCopier {
 public:
  ScaledCopier() = default;
  ~ScaledCopier();
  ScaledCopier(const ScaledCopier&) = delete;
  ScaledCopier& operator=(const ScaledCopier&) = delete;
  ScaledCopier(ScaledCopier&& other) noexcept;
  ScaledCopier& operator=(ScaledCopier&& other) noexcept;

  // Once per flush: what the renderer is and where its view lies. `output` is what it draws on,
  // when known (a software renderer over a surface); a window's surface is found.
  void Begin(SDL_Renderer* renderer, const SDL_Surface* output = nullptr);
  // True when it drew the copy (or found nothing of it in view); false leaves it to SDL: not the
  // software renderer, not a whole factor, or inside the screen, where SDL scales it straight on.
  // `color` and `blend` are what the copy is drawn with; the texture's own are left as they were.
  // `whole` is the picture the copy is a piece of (or the copy itself): where it lies decides,
  // unless `evenInside`: then a copy inside the screen is scaled first and blended after too, as
  // SDL's flipped copies are (a copy from a mirrored sheet gives their pixels so).
  // `parts` (output pixels, inside the view, not overlapping) are all of it that needs drawing,
  // the rest being covered later; null: all of it in view.
  // `over` are drawn over an unblended copy that stays where it is (a sky and its sun): kept
  // scaled with it, they cost nothing from the second frame on. Whether they were is told by
  // overDrawn(); when not, the caller draws them.
  // This flush's pixels and readable texels, when copies may go straight onto them (null: not).
  // Untinted copies of readable textures are then scaled onto the pixels here, not through SDL.
  void DrawOnto(SDL_Surface* pixels, TexelLocks* texels);
  // An untinted copy a whole number of times larger that lies inside the frame, which SDL scales
  // straight onto it, drawn onto the pixels with SDL's own arithmetic for that, when they are to
  // hand (DrawOnto); false leaves it to SDL.
  bool DrawInside(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, bool opaque);
  bool Draw(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, const SDL_FRect& whole, SDL_Color color,
            SDL_BlendMode blend, bool evenInside = false, const SDL_Rect* parts = nullptr, int partCount = 0,
            const Overlay* over = nullptr, int overCount = 0);
  bool overDrawn() const { return overDrawn_; }
  // Whether Draw would take this copy rather than leave it to SDL.
  bool Takes(const SDL_Rect& src, const SDL_FRect& dst, const SDL_FRect& whole, bool evenInside = false) const;
  // This flush draws on the software renderer in view pixels (no stretching), where the copies it
  // makes give SDL's own pixels, and where a copy lands is known to the pixel (OutputRect).
  bool active() const { return active_; }
  // Where SDL puts a copy to `dst`, in output pixels, cut to the view.
  SDL_Rect OutputRect(const SDL_FRect& dst) const;
  // The view, in output pixels, and whether it is all of the output.
  const SDL_Rect& view() const { return viewport_; }
  bool viewIsOutput() const {
    return viewport_.x == 0 && viewport_.y == 0 && viewport_.w == outputW_ && viewport_.h == outputH_;
  }
  // Output pixels to the renderer's view pixels.
  SDL_Point viewOrigin() const { return SDL_Point{viewport_.x, viewport_.y}; }
  // Before the renderer goes away.
  void Drop();
  // The kept picture is not to be trusted again (textures were dropped or made anew: a scene load).
  void Forget();

 private:
  static constexpr int kMostOver = 4;  // pictures kept drawn over a kept one
  // What a large unblended copy was, with what was drawn over it (output pixels): the same again
  // means the same pixels.
  struct Key {
    SDL_Texture* texture = nullptr;
    SDL_Rect src{};
    int x = 0, y = 0, w = 0, h = 0;
    int overCount = 0;
    SDL_Rect overSrc[kMostOver]{}, overAt[kMostOver]{};
    friend bool operator==(const Key& a, const Key& b) {
      auto same = [](const SDL_Rect& p, const SDL_Rect& q) { return p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h; };
      if (a.texture != b.texture || !same(a.src, b.src) || a.x != b.x || a.y != b.y || a.w != b.w || a.h != b.h ||
          a.overCount != b.overCount)
        return false;
      for (int i = 0; i < a.overCount; ++i)
        if (!same(a.overSrc[i], b.overSrc[i]) || !same(a.overAt[i], b.overAt[i])) return false;
      return true;
    }
  };
  // A large picture that scrolls (a background strip): its scaled texels kept in a ring from
  // frame to frame, so a frame scales in only what came into view and copies the rest 1:1.
  // Its texel x stands for the sheet's texel x inside the sheet and for x - `shift` outside it:
  // the strip's next tile, drawn beside it, goes on in the same ring.
  struct Ring {
    ScaledRing ring;
    SDL_Texture* texture = nullptr;
    unsigned used = 0;  // the last flush that drew from it
    SDL_FRect anchor{};  // where the whole picture drawn first in that flush lay
    int shift = 0;
  };
  static constexpr int kRings = 4;
  Ring* RingFor(SDL_Texture* picture, int k, int cols, int rows);
  bool DrawFromRing(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& whole, int x, int y, int k,
                    const SDL_Rect* rects, int count, SDL_Color color, SDL_BlendMode blend);
  void ScaleIn(SDL_Texture* texture, const Ring& r, const ScaledRing::Place& place, int sheetW);
  bool Scratch(int w, int h);
  bool Direct(SDL_Texture* texture, const SDL_Rect& src, int x, int y, int kx, int ky, const SDL_Rect* rects,
              int count, bool opaque);
  bool Kept(int w, int h);
  void DrawUnblended(SDL_Texture* texture, const SDL_Rect& src, int x, int y, int kx, int ky, const SDL_Rect& seen,
                     int originX, int originY);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Renderer* owner_ = nullptr;  // the scratch texture's
  SDL_Texture* scratch_ = nullptr;
  int scratchW_ = 0, scratchH_ = 0;
  // The one large unblended picture kept scaled from frame to frame, and the one seen last.
  SDL_Texture* keptTexture_ = nullptr;
  int keptW_ = 0, keptH_ = 0;
  Uint32 keptFormat_ = SDL_PIXELFORMAT_UNKNOWN;
  Uint32 outputFormat_ = SDL_PIXELFORMAT_ARGB8888;  // what the renderer draws on
  Key kept_, seenBefore_;
  Ring rings_[kRings];
  unsigned flush_ = 0;
  bool active_ = false;  // this flush may use it
  bool overDrawn_ = false;
  SDL_Surface* pixels_ = nullptr;
  TexelLocks* texels_ = nullptr;
  std::vector<std::uint32_t> row_;  // a scaled texel row
  std::vector<int> columns_;         // the texel of each pixel of a row
  SDL_Rect viewport_{};  // in output pixels
  int outputW_ = 0, outputH_ = 0;
};

}  // namespace eng
