#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture_atlas.h"

namespace eng {

class ContentFiles;

// Every sheet of the run by content path. A sheet's frames and size stay until the drawing
// subsystem goes (sprites point at them); its texture lives as long as the scenes that name it.
class AtlasLibrary {
 public:
  explicit AtlasLibrary(ContentFiles& files) : files_(files) {}

  // A sheet from its JSON frame list ("art/hero.json"). Throws ContentError naming the file and
  // field when the list or its image is missing or malformed.
  TextureAtlas& Load(const std::string& path);
  // A plain image ("art/tiles.png"), for tilesets cut by a grid.
  TextureAtlas& LoadImage(const std::string& path);
  // Makes the textures of these sheets that have none, each as soon as its picture is decoded (they
  // decode side by side); `renderer` is asked for while they decode (it may open the window then),
  // and none are made when it gives null. Throws the ContentError of the first that cannot be
  // read, and keeps none then.
  void MakeTextures(const std::vector<TextureAtlas*>& sheets, const std::function<SDL_Renderer*()>& renderer);
  // The loaded sheet that is this asset, or null.
  TextureAtlas* Find(const NamedAsset* asset) const;
  // Drops every texture (the renderer that made them is going away).
  void DropTextures();
  // Drops the textures of the sheets the scene now in does not name; returns how many.
  int ReleaseUnnamed();
  // Every sheet loaded so far (for tests and measurements).
  std::vector<const TextureAtlas*> loaded() const;

 private:
  SDL_Surface* ReadImage(const std::string& path, const std::string& listedIn) const;
  // The image's size from its header (a PNG's IHDR), decoding it only for other formats.
  void ReadSize(const std::string& path, const std::string& listedIn, int& width, int& height) const;
  TextureAtlas::PixelSource PixelsOf(std::string path, std::string listedIn) const;
  TextureAtlas& Named(TextureAtlas& atlas);

  ContentFiles& files_;
  std::map<std::string, std::unique_ptr<TextureAtlas>> atlases_;
};

}  // namespace eng
