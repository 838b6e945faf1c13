/*
 * Owns one rendered texture together with its key; every replacement goes through Reset, which
 * destroys the previous texture first.
 */
#include "engine/ui/text_texture.h"

#include <SDL.h>

namespace eng {

TextTexture::~TextTexture() { Reset(nullptr, 0, 0); }

void TextTexture::Reset(SDL_Texture* texture, int w, int h) {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = texture;
  w_ = w;
  h_ = h;
}

void TextTexture::Forget() {
  Reset(nullptr, 0, 0);
  text.clear();
  fontSize = wrapWidth = align = 0;
}

}  // namespace eng
