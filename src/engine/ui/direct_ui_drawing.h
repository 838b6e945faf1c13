#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/exact_blend.h"

namespace eng {

// The UI's blended fills and scaled copies put straight on the pixels SDL's software renderer
// draws on, with SDL's own arithmetic (exact_blend.h): SDL scales and blends those a pixel at a
// time through its most general loop, which made a pop-up's full-screen dim and panel cost 8-12 ms
// a frame. Everything else, and every frame not drawn on such pixels at 1:1 (a GPU, a stretched
// window, a render target, a clip), is left to SDL. A scaled copy reads its picture's texels: a
// sheet's own (a readable texture's, locked while the copy lasts), or for any other texture read
// back from it once and kept until the scene or the renderer changes.
class DirectUiDrawing {
 public:
  DirectUiDrawing() = default;
  ~DirectUiDrawing() = default;
  DirectUiDrawing(const DirectUiDrawing&) = delete;
  DirectUiDrawing& operator=(const DirectUiDrawing&) = delete;

  // Once a frame, before the UI paints: the renderer and the pixels it draws on (null: none).
  void Begin(SDL_Renderer* renderer, SDL_Surface* surface);
  bool active() const { return surface_ != nullptr; }
  // Fills and copies put on the pixels since Begin.
  std::size_t draws() const { return draws_; }

  // True when it drew the fill; false leaves it to SDL.
  bool Fill(const SDL_Rect& dst, SDL_Color color);
  // A copy of `src` (inside the picture `frame` of `texture`) to `dst` with `mod`, drawn blended
  // as the texture's blend mode and scale mode say; true when it drew it, false leaves it to SDL
  // (not blended or not nearest, not scaled, reaching past the frame's pixels).
  bool Copy(SDL_Texture* texture, const SDL_Rect& frame, const SDL_Rect& src, const SDL_Rect& dst, BlendMod mod);
  // The same for a wholly opaque picture, untinted: its texels copied scaled, unblended.
  bool CopyOpaque(SDL_Texture* texture, const SDL_Rect& frame, const SDL_Rect& src, const SDL_Rect& dst);
  // A picture that is a part of a larger one, blended as `mod` says: `frame`'s texels lie at
  // `at` of a picture whose part `cut` is copied scaled to `dst`, and go exactly where that copy
  // would put them (a sun laid over a stretched sky). False leaves it to the caller: the same
  // cases as Copy, a copy at 1:1 among them.
  bool CopyPart(SDL_Texture* texture, const SDL_Rect& frame, SDL_Point at, const SDL_Rect& cut, const SDL_Rect& dst,
                BlendMod mod);
  // Reads a picture's texels ahead of its first copy (a scene's load), so that frame needs no heap.
  void Keep(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& frame);

  // The textures may be gone or made anew (a scene load, a new renderer).
  void Forget() { kept_.clear(); }
  std::size_t keptPictures() const { return kept_.size(); }
  // Texels read back and kept beside their textures.
  std::size_t keptTexels() const {
    std::size_t n = 0;
    for (const auto& [key, texels] : kept_) n += texels.pixels.size();
    return n;
  }

 private:
  using Key = std::tuple<SDL_Texture*, int, int, int, int>;
  struct Texels {
    int w = 0, h = 0;
    bool own = false;                   // the texture's own texels are read: nothing is kept
    std::vector<std::uint32_t> pixels;  // empty and not own: the texture could not be read
    bool readable() const { return own || !pixels.empty(); }
  };
  // The rows of a picture's texels for one copy: the texture locked while it lasts, or the kept ones.
  class Rows {
   public:
    Rows(SDL_Texture* texture, const SDL_Rect& frame, const Texels& texels);
    ~Rows();
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    bool ok() const { return first_ != nullptr; }
    const std::uint32_t* operator[](int y) const {
      return reinterpret_cast<const std::uint32_t*>(first_ + static_cast<std::ptrdiff_t>(y) * pitch_);
    }

   private:
    SDL_Texture* locked_ = nullptr;
    const std::uint8_t* first_ = nullptr;
    int pitch_ = 0;
  };
  const Texels* TexelsOf(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& frame);
  // The texels of a nearest-scaled copy wholly on the surface, with columns_ set to each output
  // column's texel; null leaves the copy to SDL.
  const Texels* ScaledCopyTexels(SDL_Texture* texture, const SDL_Rect& frame, const SDL_Rect& src,
                                 const SDL_Rect& dst);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  std::map<Key, Texels> kept_;
  std::vector<int> columns_, rows_;
  std::size_t draws_ = 0;
};

}  // namespace eng
