#pragma once
#include <SDL.h>

#include <vector>

#include "engine/render/direct_copy.h"

namespace eng {

// A texture of `image` whose texels the draw list may read on SDL's software renderer: there a
// streaming texture, whose surface is its texels (no more memory than a static one); elsewhere
// SDL_CreateTextureFromSurface's. The same pixels either way.
SDL_Texture* MakeReadableTexture(SDL_Renderer* renderer, SDL_Surface* image);

// The texels of readable textures (streaming, ARGB8888), locked the first time a flush asks for
// them and let go when it ends.
class TexelLocks {
 public:
  TexelLocks() { entries_.reserve(kMost); }
  ~TexelLocks() { Release(); }
  TexelLocks(const TexelLocks&) = delete;
  TexelLocks& operator=(const TexelLocks&) = delete;
  TexelLocks(TexelLocks&& other) noexcept : entries_(std::move(other.entries_)) {}
  TexelLocks& operator=(TexelLocks&& other) noexcept {
    Release();
    entries_.swap(other.entries_);
    return *this;
  }

  // Null when the texture's texels cannot be read (or kMost textures are already held: the rest
  // go SDL's way rather than take from the heap mid-frame).
  const Texels* Of(SDL_Texture* texture);
  void Release();

 private:
  static constexpr std::size_t kMost = 64;
  struct Entry {
    SDL_Texture* texture;
    Texels texels;  // no pixels: not readable
  };
  std::vector<Entry> entries_;
};

}  // namespace eng
