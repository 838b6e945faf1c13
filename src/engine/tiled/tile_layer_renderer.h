#pragma once
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/renderer.h"

namespace eng {

class TextureAtlas;
class TilemapLayer;

// Draws the TilemapLayer on its object (a Tiled tile layer): only the cells inside a camera's
// view, each edge rounded once so neighbours never gap. Honours the layer's visibility, opacity
// and Tiled's horizontal and vertical flip flags (diagonal flips are drawn unflipped). Unless
// `useLayerOrder` is off, the layer's place in the map is its sorting order.
class TileLayerRenderer : public Renderer {
 public:
  Color color;
  bool useLayerOrder = true;

  void Awake() override;
  int EffectiveOrder() const override;
  bool WorldBounds(WorldRect& out) const override;
  void Submit(DrawList& list, const CameraView& view, SDL_Renderer* target) override;
  void AddSheetsDrawn(std::vector<TextureAtlas*>& out) override;

 private:
  const TilemapLayer* Layer() const;
  // The tileset images, looked up once, and when pixels are drawn which tiles are opaque; false
  // (and logged once) when one cannot be read.
  bool ResolveImages(bool drawsPixels);

  mutable Ref<TilemapLayer> layer_;
  std::vector<TextureAtlas*> images_;
  // Per tileset, per tile: every pixel opaque, so the cell is copied without blending.
  std::vector<std::vector<bool>> opaque_;
  bool resolved_ = false;
  bool opaqueRead_ = false;
  bool broken_ = false;
};

}  // namespace eng
