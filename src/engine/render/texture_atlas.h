#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/asset_use.h"
#include "engine/render/pixel_coverage.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace eng {

// Another frame of the same sheet drawn over a frame at its own size (times the frame's scale),
// its top-left at (x, y) of the frame's shown pixels: a sky's sun.
struct FrameOverlay {
  int frame = -1;
  int x = 0, y = 0;
};

// One picture of a sheet, in the sheet's pixels. The pivot is measured from the frame's top-left
// corner in 0..1 of its shown size, y down: (0.5, 0.5) is the centre, (0.5, 1) the middle of the
// bottom. A frame may be shown larger than its texels, stretched (a narrow gradient shown as a
// whole sky: a few texels for a screenful), with other frames laid over it.
struct AtlasFrame {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;
  float pivotX = 0.5f, pivotY = 0.5f;
  int shownW = 0, shownH = 0;  // 0: its own size
  std::vector<FrameOverlay> over;

  int shownWidth() const { return shownW > 0 ? shownW : w; }
  int shownHeight() const { return shownH > 0 ? shownH : h; }
  bool stretched() const { return shownWidth() != w || shownHeight() != h; }
};

// A sheet image with its frame list: `{"image", "pixelsPerUnit", "frames": {name: {...}}}`. A
// plain image (a tileset) is a sheet with no named frames. Its size and frames are known from the
// start; its pixels are read from the file only to make a texture, and let go of once it exists,
// so a run without pixels never decodes an image.
class TextureAtlas : public NamedAsset {
 public:
  // Decodes the image as ARGB8888; throws ContentError naming the file when it cannot.
  using PixelSource = std::function<SDL_Surface*()>;

  // A sheet shown with `use` set is named for the scene showing it (see AssetUse::NameShown).
  TextureAtlas(std::string path, int width, int height, PixelSource pixels, float pixelsPerUnit,
               std::vector<AtlasFrame> frames, AssetUse* use = nullptr);
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  const std::string& path() const { return path_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<AtlasFrame>& frames() const { return frames_; }
  // -1 when there is no frame of that name.
  int FrameIndex(std::string_view name) const;
  const AtlasFrame& frame(int index) const { return frames_[static_cast<std::size_t>(index)]; }

  // The sheet as a texture of this renderer, made on first use (ARGB8888, blended) from pixels
  // read for it and dropped right after; null for a null renderer.
  SDL_Texture* TextureFor(SDL_Renderer* renderer);
  // The sheet mirrored left to right (frame x at width - x - w), for sprites drawn mirrored: SDL's
  // software renderer builds two temporary surfaces for every flipped copy, and copies from this
  // one plainly. Only sheets of at most kMirroredPixels have one (not the large backgrounds);
  // null otherwise. Made with the texture once KeepMirrored was called, else from pixels read
  // again.
  SDL_Texture* MirroredTextureFor(SDL_Renderer* renderer);
  // Sprites may draw this sheet mirrored: its texture is made with the mirrored one.
  void KeepMirrored() { keepMirrored_ = true; }
  static constexpr int kMirroredPixels = 1 << 18;  // 1 MiB of pixels
  bool hasTexture() const { return texture_ != nullptr; }
  // Pixels decoded for OpaqueCells wait for the texture (TextureFor makes it from them).
  bool hasPendingPixels() const { return pending_ != nullptr; }
  bool hasTextureFor(const SDL_Renderer* renderer) const { return texture_ != nullptr && textureOwner_ == renderer; }
  // Decodes the image (safe on any thread: it touches nothing of the sheet); throws ContentError
  // naming the file when it cannot be read or no longer has the size its frames were read for.
  SDL_Surface* ReadImage() const;
  // Makes the texture of this renderer from pixels decoded for it, and frees them. `pieces`, when
  // given, are CutPieces of the same pixels, cut beforehand.
  using Pieces = std::vector<std::vector<PicturePiece>>;
  void MakeTextureFrom(SDL_Renderer* renderer, SDL_Surface* image, Pieces* pieces = nullptr);
  // Each frame's pieces (see PiecesOf) in these pixels; safe on any thread, as ReadImage.
  Pieces CutPieces(const SDL_Surface* image) const;
  // How many times pixels were decoded for textures (a scene load that keeps a sheet reads none).
  int decodes() const { return decodes_; }
  void DropTexture();
  // The frame's non-empty parts (see CutIntoPieces), cut when the texture is made; empty for
  // small frames and before there is a texture. A stretched frame has one piece, all of it,
  // when it is wholly opaque (and none otherwise).
  const std::vector<PicturePiece>& PiecesOf(int frame) const;
  // For each rectangle, whether every pixel in it is opaque, read from the pixels (decoded for it
  // unless a texture is being made from them); all false when the image cannot be read.
  std::vector<bool> OpaqueCells(const std::vector<SDL_Rect>& cells);
  // A fresh decoded copy of the image, the caller's to free (tests compare pixels with it).
  SDL_Surface* ReadPixels() const;

 private:
  // ReadImage, with a fault logged instead of thrown (a picture first drawn mid-scene).
  SDL_Surface* Decode() const;
  void MakeMirrored(const SDL_Surface* image, SDL_Renderer* renderer);
  bool Mirrorable() const { return width_ * height_ <= kMirroredPixels; }

  std::string path_;
  int width_, height_;
  PixelSource pixels_;
  float pixelsPerUnit_;
  std::vector<AtlasFrame> frames_;
  AssetUse* use_;
  // Looked up by string_view without building a string, so swapping pictures never allocates.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> byName_;
  SDL_Renderer* textureOwner_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* mirrored_ = nullptr;  // of textureOwner_ too
  bool keepMirrored_ = false;
  bool mirrorTried_ = false;  // since the texture was made: a failed one is not tried every frame
  // Decoded for OpaqueCells and kept until the texture is made, so one read serves both.
  SDL_Surface* pending_ = nullptr;
  Pieces pieces_;
  int decodes_ = 0;
};

}  // namespace eng
