#pragma once
#include <SDL.h>

namespace eng {

// While it lives, a texture copies its texels as they are: no blending, no tint. What it had is
// put back at the end. Scaling a picture onto a target of its own, or reading it back, needs this.
class PlainCopies {
 public:
  explicit PlainCopies(SDL_Texture* texture) : texture_(texture) {
    SDL_GetTextureBlendMode(texture_, &blend_);
    SDL_GetTextureColorMod(texture_, &r_, &g_, &b_);
    SDL_GetTextureAlphaMod(texture_, &a_);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture_, 255);
  }
  ~PlainCopies() {
    SDL_SetTextureBlendMode(texture_, blend_);
    SDL_SetTextureColorMod(texture_, r_, g_, b_);
    SDL_SetTextureAlphaMod(texture_, a_);
  }
  PlainCopies(const PlainCopies&) = delete;
  PlainCopies& operator=(const PlainCopies&) = delete;

 private:
  SDL_Texture* texture_;
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
  Uint8 r_ = 255, g_ = 255, b_ = 255, a_ = 255;
};

}  // namespace eng
