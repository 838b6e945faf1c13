/*
 * Turns a tile layer's grid of ids into one textured copy or quad for each filled cell in view.
 * Submit narrows the grid to the columns and rows the camera sees, finds each cell's tileset and
 * hands its pixel rectangle to the draw list. Layer() answers null for a hidden or empty layer, so
 * callers test that first; ResolveImages must then succeed before images_ is indexed. images_, and
 * opaque_ once read, run parallel to the layer's tilesets, so one index serves them.
 */
#include "engine/tiled/tile_layer_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/content/content_error.h"
#include "engine/core/engine.h"
#include "engine/render/draw_list.h"
#include "engine/render/pixel_coverage.h"
#include "engine/render/quad_math.h"
#include "engine/render/render_system.h"
#include "engine/render/texture_atlas.h"
#include "engine/tiled/tilemap_layer.h"

namespace eng {

// The lookup is repeated until a component is found, then kept in the mutable Ref. Visibility and
// size are tested at each call, so hiding a layer takes effect at the next one.
const TilemapLayer* TileLayerRenderer::Layer() const {
  if (!layer_) layer_ = gameObject().GetComponent<TilemapLayer>();
  const TilemapLayer* layer = layer_.get();
  return layer != nullptr && layer->visible && layer->width > 0 && layer->height > 0 ? layer : nullptr;
}

void TileLayerRenderer::Awake() {
  Renderer::Awake();
  // Named while the scene loads, so a level after a level keeps the tilesets' textures.
  if (Layer() != nullptr) ResolveImages(false);
}

void TileLayerRenderer::AddSheetsDrawn(std::vector<TextureAtlas*>& out) {
  // Read while the scene loads, from the pixels its textures are then made from.
  if (Layer() != nullptr && ResolveImages(true)) out.insert(out.end(), images_.begin(), images_.end());
}

// Call it only when Layer() is not null: the first call settles resolved_, and a missing layer at
// that moment sets broken_ for good. The opacity pass has its own flag, since an earlier call may
// have asked for the images alone.
bool TileLayerRenderer::ResolveImages(bool drawsPixels) {
  if (!resolved_) {
    resolved_ = true;
    const TilemapLayer* layer = Layer();
    RenderSystem* render = engine().system<RenderSystem>();
    if (layer == nullptr || render == nullptr) {
      broken_ = true;
      return false;
    }
    try {
      images_.clear();
      for (const TilesetInfo& t : layer->tilesets) images_.push_back(&render->atlases().LoadImage(t.image));
    } catch (const ContentError& e) {
      // The map reader checks its tilesets; this is the last line, so the level still runs.
      engine().log().Error(std::string("tile layer '") + gameObject().name + "' is not drawn: " + e.what());
      // images_ may now stop short of the failing tileset; broken_ keeps later calls from using it
      // and from logging again.
      broken_ = true;
    }
  }
  if (broken_) return false;
  if (drawsPixels && !opaqueRead_) {
    // Read from the pixels the texture is about to be made from; a run without pixels needs none.
    opaqueRead_ = true;
    opaque_.clear();
    const TilemapLayer* layer = Layer();
    for (std::size_t i = 0; i < images_.size(); ++i) {
      const TilesetInfo& t = layer->tilesets[i];
      std::vector<SDL_Rect> cells;
      // With 4 columns, 16 pixel tiles, margin 1 and spacing 2, id 5 is column 1 of row 1 and
      // starts at pixel 1 + 1 * 18 = 19 both ways.
      for (int id = 0; id < t.tileCount && t.columns > 0; ++id)
        cells.push_back(SDL_Rect{t.margin + (id % t.columns) * (t.tileWidth + t.spacing),
                                 t.margin + (id / t.columns) * (t.tileHeight + t.spacing), t.tileWidth, t.tileHeight});
      opaque_.push_back(images_[i]->OpaqueCells(cells));
    }
  }
  return true;
}

int TileLayerRenderer::EffectiveOrder() const {
  const TilemapLayer* layer = Layer();
  return useLayerOrder && layer != nullptr ? layer->order : sortingOrder;
}

bool TileLayerRenderer::WorldBounds(WorldRect& out) const {
  const TilemapLayer* layer = Layer();
  if (layer == nullptr) return false;
  Vec2 p = gameObject().position().xy();
  out = {p.x, p.y, p.x + layer->width * layer->tileSize.x, p.y + layer->height * layer->tileSize.y};
  return true;
}

void TileLayerRenderer::Submit(DrawList& list, const CameraView& view, SDL_Renderer* target) {
  const TilemapLayer* layer = Layer();
  if (layer == nullptr || !ResolveImages(target != nullptr)) return;

  const Vec2 size = layer->tileSize;
  // The object is the map's lower-left corner; row 0 is the top row.
  const Vec2 topLeft = gameObject().position().xy() + Vec2{0.0f, layer->height * size.y};
  WorldRect seen = view.rect();
  // A cell that only touches the view's edge is not drawn (the tolerance absorbs float noise).
  constexpr float kEdge = 1e-4f;
  // For cells of size 1 starting at 0, a view from 2.5 to 5.0 gives floor(2.5001) = 2 and
  // ceil(4.9999) - 1 = 4, so column 5, which only touches the edge, is left out.
  int c0 = std::max(0, static_cast<int>(std::floor((seen.minX - topLeft.x) / size.x + kEdge)));
  int c1 = std::min(layer->width - 1, static_cast<int>(std::ceil((seen.maxX - topLeft.x) / size.x - kEdge)) - 1);
  // Rows count downwards from the top, so the view's upper edge gives the first row.
  int r0 = std::max(0, static_cast<int>(std::floor((topLeft.y - seen.maxY) / size.y + kEdge)));
  int r1 = std::min(layer->height - 1, static_cast<int>(std::ceil((topLeft.y - seen.minY) / size.y - kEdge)) - 1);
  if (c0 > c1 || r0 > r1) return;

  Color c = color;
  c.a *= layer->opacity;
  SDL_Color tint = ToSdlColor(c);
  // A cell's right edge is the same expression as its neighbour's left one. Cells 10.4 pixels wide
  // get edges 0, 10, 21 and 31, hence widths of 10, 11 and 10.
  auto edgeX = [&](int col) { return std::round(view.ToScreen({topLeft.x + col * size.x, 0}).x); };
  auto edgeY = [&](int row) { return std::round(view.ToScreen({0, topLeft.y - row * size.y}).y); };
  for (int r = r0; r <= r1; ++r) {
    float y0 = edgeY(r), y1 = edgeY(r + 1);
    for (int col = c0; col <= c1; ++col) {
      std::uint32_t raw = layer->RawAt(col, r);
      std::uint32_t gid = raw & TilemapLayer::kGidMask;
      if (gid == 0) continue;
      const TilesetInfo* set = layer->TilesetOf(gid);
      if (set == nullptr) continue;
      auto setIndex = static_cast<std::size_t>(set - layer->tilesets.data());
      TextureAtlas* image = images_[setIndex];
      int id = static_cast<int>(gid) - set->firstGid;
      // Without a target opaque_ is still empty, and the size tests then make the cell count as
      // not opaque.
      bool opaque = id >= 0 && setIndex < opaque_.size() && static_cast<std::size_t>(id) < opaque_[setIndex].size() &&
                    opaque_[setIndex][id];
      int sx = set->margin + (id % set->columns) * (set->tileWidth + set->spacing);
      int sy = set->margin + (id / set->columns) * (set->tileHeight + set->spacing);
      float x0 = edgeX(col), x1 = edgeX(col + 1);
      SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
      bool flipH = (raw & TilemapLayer::kFlipHorizontal) != 0, flipV = (raw & TilemapLayer::kFlipVertical) != 0;
      if (flipV) {
        // Rare: flipped geometry, mirrored by swapping texture rows (and columns).
        SDL_FPoint corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, uv[4];
        PixelUv(static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(set->tileWidth),
                static_cast<float>(set->tileHeight), *image, uv);
        // Swapping corners 0 with 3 and 1 with 2 exchanges top and bottom; the swaps under flipH
        // exchange left and right, and both together make a half turn.
        std::swap(uv[0], uv[3]);
        std::swap(uv[1], uv[2]);
        if (flipH) {
          std::swap(uv[0], uv[1]);
          std::swap(uv[3], uv[2]);
        }
        list.AddQuad(image->TextureFor(target), corners, uv, tint);
      } else if (flipH) {
        list.AddCopy(image->TextureFor(target), SDL_Rect{sx, sy, set->tileWidth, set->tileHeight}, dst, tint, opaque,
                     true);
      } else {
        list.AddCopy(image->TextureFor(target), SDL_Rect{sx, sy, set->tileWidth, set->tileHeight}, dst, tint, opaque);
      }
    }
  }
}

}  // namespace eng
