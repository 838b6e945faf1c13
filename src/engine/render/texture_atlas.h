#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/pixel_coverage.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace eng {

// One picture of a sheet, in the sheet's pixels. The pivot is measured from the frame's top-left
// corner in 0..1 of its size, y down: (0.5, 0.5) is the centre, (0.5, 1) the middle of the bottom.
struct AtlasFrame {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;
  float pivotX = 0.5f, pivotY = 0.5f;
};

// A sheet image with its frame list: `{"image", "pixelsPerUnit", "frames": {name: {...}}}`. A
// plain image (a tileset) is a sheet with no named frames.
class TextureAtlas {
 public:
  TextureAtlas(std::string path, SDL_Surface* image, float pixelsPerUnit, std::vector<AtlasFrame> frames);
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  const std::string& path() const { return path_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  int width() const;
  int height() const;
  const std::vector<AtlasFrame>& frames() const { return frames_; }
  // -1 when there is no frame of that name.
  int FrameIndex(std::string_view name) const;
  const AtlasFrame& frame(int index) const { return frames_[static_cast<std::size_t>(index)]; }
  SDL_Surface* image() const { return image_; }

  // The sheet as a texture of this renderer, made on first use (ARGB8888, blended); null for a
  // null renderer.
  SDL_Texture* TextureFor(SDL_Renderer* renderer);
  void DropTexture();
  // The frame's non-empty parts (see CutIntoPieces), cut on first use; empty for small frames.
  const std::vector<PicturePiece>& PiecesOf(int frame);

 private:
  std::string path_;
  SDL_Surface* image_;
  float pixelsPerUnit_;
  std::vector<AtlasFrame> frames_;
  // Looked up by string_view without building a string, so swapping pictures never allocates.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> byName_;
  SDL_Renderer* textureOwner_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<std::vector<PicturePiece>> pieces_;
  std::vector<bool> piecesCut_;
};

}  // namespace eng
