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
  if (renderer == nullptr) return nullptr;  // a run without pixels needs no textures
  if (texture_ != nullptr && textureOwner_ == renderer) return texture_;
  DropTexture();  // another renderer's textures are of no use here
  texture_ = SDL_CreateTextureFromSurface(renderer, image_);
  if (texture_ != nullptr) {
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    textureOwner_ = renderer;
  }
  return texture_;
}

const std::vector<PicturePiece>& TextureAtlas::PiecesOf(int frame) {
  auto i = static_cast<std::size_t>(frame);
  if (pieces_.size() != frames_.size()) {
    pieces_.assign(frames_.size(), {});
    piecesCut_.assign(frames_.size(), false);
  }
  if (!piecesCut_[i]) {
    const AtlasFrame& f = frames_[i];
    pieces_[i] = CutIntoPieces(image_, SDL_Rect{f.x, f.y, f.w, f.h});
    piecesCut_[i] = true;
  }
  return pieces_[i];
}

void TextureAtlas::DropTexture() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  textureOwner_ = nullptr;
}

}  // namespace eng
