/*
 * Holds a sheet's frame list and makes its texture only when one is asked for. Pixels go from the
 * source through Decode to MakeTextureFrom, which builds the texture, cuts the frames into pieces,
 * may add a mirrored twin and frees the surface. OpaqueCells can decode earlier and leave its
 * surface in pending_ for TextureFor to use up. The textures belong to one renderer at a time, and
 * asking for another renderer's drops them.
 */
#include "engine/render/texture_atlas.h"

#include <SDL.h>

#include <cstdint>

#include "engine/content/content_error.h"
#include "engine/render/readable_texture.h"

namespace eng {

TextureAtlas::TextureAtlas(std::string path, int width, int height, PixelSource pixels, float pixelsPerUnit,
                           std::vector<AtlasFrame> frames, AssetUse* use)
    : path_(std::move(path)),
      width_(width),
      height_(height),
      pixels_(std::move(pixels)),
      pixelsPerUnit_(pixelsPerUnit),
      frames_(std::move(frames)),
      use_(use) {
  // emplace keeps the first entry, so when frames 0 and 3 share a name, the name finds frame 0.
  for (std::size_t i = 0; i < frames_.size(); ++i) byName_.emplace(frames_[i].name, static_cast<int>(i));
}

TextureAtlas::~TextureAtlas() {
  DropTexture();
  if (pending_ != nullptr) SDL_FreeSurface(pending_);
}

int TextureAtlas::FrameIndex(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? -1 : it->second;
}

SDL_Surface* TextureAtlas::ReadImage() const {
  if (!pixels_) return nullptr;
  SDL_Surface* image = pixels_();
  // The file changed under the run: its frames were checked against the old size.
  if (image != nullptr && (image->w != width_ || image->h != height_)) {
    std::string why = "the image is now " + std::to_string(image->w) + "x" + std::to_string(image->h) + ", not the " +
                      std::to_string(width_) + "x" + std::to_string(height_) + " its frames were read for";
    SDL_FreeSurface(image);
    throw ContentError(path_, "", "image", why);
  }
  return image;
}

// Null stands for a failed read as well as for a sheet without a pixel source, so callers test
// only for null.
SDL_Surface* TextureAtlas::Decode() const {
  try {
    return ReadImage();
  } catch (const ContentError& e) {
    SDL_Log("%s; not drawn", e.what());
    return nullptr;
  }
}

SDL_Surface* TextureAtlas::ReadPixels() const { return Decode(); }

SDL_Texture* TextureAtlas::TextureFor(SDL_Renderer* renderer) {
  if (renderer == nullptr) return nullptr;  // a run without pixels needs no textures
  if (texture_ != nullptr && textureOwner_ == renderer) return texture_;
  DropTexture();
  SDL_Surface* image = pending_ != nullptr ? pending_ : Decode();
  // MakeTextureFrom frees the surface it is given, so ownership is handed over here.
  pending_ = nullptr;
  if (image != nullptr) MakeTextureFrom(renderer, image);
  return texture_;
}

TextureAtlas::Pieces TextureAtlas::CutPieces(const SDL_Surface* image) const {
  Pieces pieces(frames_.size());
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    const AtlasFrame& f = frames_[i];
    const SDL_Rect rect{f.x, f.y, f.w, f.h};
    if (!f.stretched()) {
      // Gives one entry per frame, in frame order, because PiecesOf looks them up by frame index.
      pieces[i] = CutIntoPieces(image, rect);
    } else if (image != nullptr && image->format->format == SDL_PIXELFORMAT_ARGB8888 &&
               CoverageOf(image, rect) == Coverage::Opaque) {
      // Stretched, it is drawn whole: what matters is whether it hides what lies behind it.
      pieces[i].push_back(PicturePiece{SDL_Rect{0, 0, f.w, f.h}, true});
    }
  }
  return pieces;
}

void TextureAtlas::MakeTextureFrom(SDL_Renderer* renderer, SDL_Surface* image, Pieces* pieces) {
  DropTexture();  // another renderer's textures are of no use here
  // The image passed in may be pending_ itself; freeing it here would destroy the pixels about to
  // be used.
  if (pending_ != nullptr && pending_ != image) SDL_FreeSurface(pending_);
  pending_ = nullptr;
  ++decodes_;
  texture_ = MakeReadableTexture(renderer, image);
  if (texture_ != nullptr) {
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    textureOwner_ = renderer;
    pieces_ = pieces != nullptr ? std::move(*pieces) : CutPieces(image);
    if (keepMirrored_ && Mirrorable()) MakeMirrored(image, renderer);
    if (use_ != nullptr) use_->NameShown(*this);
  }
  // The surface is freed even when no texture could be made, so a caller must not touch it after
  // the call. Cutting and mirroring read its pixels and have to come before this.
  SDL_FreeSurface(image);
}

SDL_Texture* TextureAtlas::MirroredTextureFor(SDL_Renderer* renderer) {
  // TextureFor runs first because it drops another renderer's textures, clears mirrorTried_ with
  // them, and may already make the mirrored one.
  if (!Mirrorable() || TextureFor(renderer) == nullptr) return nullptr;
  if (mirrored_ == nullptr && !mirrorTried_) {
    // The texture was made before any sprite asked (a UI picture of the same sheet).
    SDL_Surface* image = Decode();
    if (image != nullptr) {
      ++decodes_;
      MakeMirrored(image, renderer);
      SDL_FreeSurface(image);
    }
  }
  // Set even when the decode failed, so the file is not read again at each draw. DropTexture
  // clears it for a new attempt.
  mirrorTried_ = true;
  return mirrored_;
}

void TextureAtlas::MakeMirrored(const SDL_Surface* image, SDL_Renderer* renderer) {
  mirrorTried_ = true;
  SDL_Surface* flipped = SDL_CreateRGBSurfaceWithFormat(0, image->w, image->h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (flipped == nullptr) return;
  for (int y = 0; y < image->h; ++y) {
    // Rows are stepped by pitch in bytes, as a surface's rows may be padded beyond its width.
    // Reading whole 32-bit values relies on the image being ARGB8888.
    const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(image->pixels) + y * image->pitch);
    auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(flipped->pixels) + y * flipped->pitch);
    // In a sheet 4 wide, texel 0 goes to 3 and texel 1 to 2.
    for (int x = 0; x < image->w; ++x) to[image->w - 1 - x] = from[x];
  }
  mirrored_ = MakeReadableTexture(renderer, flipped);
  if (mirrored_ != nullptr) SDL_SetTextureBlendMode(mirrored_, SDL_BLENDMODE_BLEND);
  SDL_FreeSurface(flipped);
}

const std::vector<PicturePiece>& TextureAtlas::PiecesOf(int frame) const {
  static const std::vector<PicturePiece> kNone;
  // An unset frame of -1 becomes a huge unsigned index and so gets the empty list.
  auto i = static_cast<std::size_t>(frame);
  return i < pieces_.size() ? pieces_[i] : kNone;
}

std::vector<bool> TextureAtlas::OpaqueCells(const std::vector<SDL_Rect>& cells) {
  std::vector<bool> opaque(cells.size(), false);
  // With no texture yet, the decoded surface is kept for TextureFor. With one already made, the
  // pixels are decoded for this call alone and freed at its end.
  if (pending_ == nullptr && texture_ == nullptr) pending_ = Decode();
  SDL_Surface* image = pending_ != nullptr ? pending_ : Decode();
  if (image == nullptr) return opaque;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const SDL_Rect& c = cells[i];
    // A cell that is empty or reaches outside the image counts as not opaque, and its pixels are
    // never read.
    bool inside = c.x >= 0 && c.y >= 0 && c.w > 0 && c.h > 0 && c.x + c.w <= image->w && c.y + c.h <= image->h;
    opaque[i] = inside && CoverageOf(image, c) == Coverage::Opaque;
  }
  if (image != pending_) SDL_FreeSurface(image);
  return opaque;
}

// Leaves pending_ alone, since TextureFor calls this just before making a texture from those
// pixels.
void TextureAtlas::DropTexture() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (mirrored_ != nullptr) SDL_DestroyTexture(mirrored_);
  texture_ = mirrored_ = nullptr;
  mirrorTried_ = false;
  textureOwner_ = nullptr;
}

}  // namespace eng
