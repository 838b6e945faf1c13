#include "engine/render/texture_atlas.h"

#include <SDL.h>

namespace eng {

TextureAtlas::TextureAtlas(std::string path, SDL_Surface* image, float pixelsPerUnit, std::vector<AtlasFrame> frames)
    : path_(std::move(path)), image_(image), pixelsPerUnit_(pixelsPerUnit), frames_(std::move(frames)) {
  for (std::size_t i = 0; i < frames_.size(); ++i) byName_.emplace(frames_[i].name, static_cast<int>(i));
}

TextureAtlas::~TextureAtlas() {
  DropTexture();
  if (image_ != nullptr) SDL_FreeSurface(image_);
}

int TextureAtlas::width() const { return image_->w; }
int TextureAtlas::height() const { return image_->h; }

int TextureAtlas::FrameIndex(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? -1 : it->second;
}

SDL_Texture* TextureAtlas::TextureFor(SDL_Renderer* renderer) {
  if (texture_ != nullptr && textureOwner_ == renderer) return texture_;
  DropTexture();
  texture_ = SDL_CreateTextureFromSurface(renderer, image_);
  if (texture_ != nullptr) {
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    textureOwner_ = renderer;
  }
  return texture_;
}

void TextureAtlas::DropTexture() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  textureOwner_ = nullptr;
}

}  // namespace eng
