#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/render/texture_atlas.h"

namespace eng {

class ContentFiles;

// Every sheet of the run, loaded once by content path and kept until the drawing subsystem goes.
class AtlasLibrary {
 public:
  explicit AtlasLibrary(const ContentFiles& files) : files_(files) {}

  // A sheet from its JSON frame list ("art/hero.json"). Throws ContentError naming the file and
  // field when the list or its image is missing or malformed.
  TextureAtlas& Load(const std::string& path);
  // A plain image ("art/tiles.png"), for tilesets cut by a grid.
  TextureAtlas& LoadImage(const std::string& path);
  // Drops every texture (the renderer that made them is going away).
  void DropTextures();

 private:
  SDL_Surface* ReadImage(const std::string& path, const std::string& listedIn);

  const ContentFiles& files_;
  std::map<std::string, std::unique_ptr<TextureAtlas>> atlases_;
};

}  // namespace eng
