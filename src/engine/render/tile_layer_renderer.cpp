/*
 * Draws the part of a tile grid that a camera sees. Submit turns the view's world rectangle into a
 * range of columns and rows, then adds one copy for each filled cell, cutting its source from the
 * tileset by id. World y points up while rows count downwards, so row positions are subtracted
 * from the object's y.
 */
#include "engine/render/tile_layer_renderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"
#include "engine/render/quad_math.h"
#include "engine/render/texture_atlas.h"

namespace eng {

void TileLayerRenderer::SetTiles(int columns, int rows, std::vector<int> ids) {
  // TileAt and Submit index tiles_ by these sizes without checking its length, so the two must
  // agree.
  assert(columns >= 0 && rows >= 0 && ids.size() == static_cast<std::size_t>(columns) * rows);
  columns_ = columns;
  rows_ = rows;
  tiles_ = std::move(ids);
}

int TileLayerRenderer::TileAt(int column, int row) const {
  // Outside the layer reads the same as an empty cell.
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return -1;
  return tiles_[static_cast<std::size_t>(row) * columns_ + column];
}

bool TileLayerRenderer::WorldBounds(WorldRect& out) const {
  if (grid_.image == nullptr || columns_ == 0 || rows_ == 0) return false;
  Vec2 p = gameObject().position().xy();
  out = {p.x, p.y - rows_ * tileSize.y, p.x + columns_ * tileSize.x, p.y};
  return true;
}

void TileLayerRenderer::Submit(DrawList& list, const CameraView& view, SDL_Renderer* target) {
  Vec2 origin = gameObject().position().xy();
  WorldRect seen = view.rect();
  // A cell that only touches the view's edge is not drawn (the tolerance absorbs float noise).
  constexpr float kEdge = 1e-4f;
  // With tiles of 0.32, the origin at 0 and a view from 0.64 to 1.28, c0 is floor(2.0001) = 2 and
  // c1 is ceil(3.9999) - 1 = 3.
  int c0 = std::max(0, static_cast<int>(std::floor((seen.minX - origin.x) / tileSize.x + kEdge)));
  int c1 = std::min(columns_ - 1, static_cast<int>(std::ceil((seen.maxX - origin.x) / tileSize.x - kEdge)) - 1);
  int r0 = std::max(0, static_cast<int>(std::floor((origin.y - seen.maxY) / tileSize.y + kEdge)));
  int r1 = std::min(rows_ - 1, static_cast<int>(std::ceil((origin.y - seen.minY) / tileSize.y - kEdge)) - 1);
  // Also taken by a layer without cells, before any texture is made.
  if (c0 > c1 || r0 > r1) return;

  SDL_Texture* texture = grid_.image->TextureFor(target);
  SDL_Color tint = ToSdlColor(color);
  // Each edge is rounded once and shared by neighbours, so tiles never gap or overlap.
  auto edgeX = [&](int c) { return std::round(view.ToScreen({origin.x + c * tileSize.x, 0}).x); };
  auto edgeY = [&](int r) { return std::round(view.ToScreen({0, origin.y - r * tileSize.y}).y); };
  for (int r = r0; r <= r1; ++r) {
    float y0 = edgeY(r), y1 = edgeY(r + 1);
    for (int c = c0; c <= c1; ++c) {
      int id = tiles_[static_cast<std::size_t>(r) * columns_ + c];
      if (id < 0) continue;
      // With 8 columns, 64-pixel tiles, margin 1 and spacing 2, id 10 is column 2 of row 1: sx = 1
      // + 2 * 66 = 133, sy = 1 + 66 = 67.
      int sx = grid_.margin + (id % grid_.columns) * (grid_.tileWidth + grid_.spacing);
      int sy = grid_.margin + (id / grid_.columns) * (grid_.tileHeight + grid_.spacing);
      float x0 = edgeX(c), x1 = edgeX(c + 1);
      list.AddCopy(texture, SDL_Rect{sx, sy, grid_.tileWidth, grid_.tileHeight}, SDL_FRect{x0, y0, x1 - x0, y1 - y0}, tint);
    }
  }
}

}  // namespace eng
