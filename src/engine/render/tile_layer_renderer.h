#pragma once
#include <vector>

#include "engine/render/renderer.h"

namespace eng {

class TextureAtlas;

// How tile ids cut a tileset image: id i is cell i of a grid, row by row.
struct TileGrid {
  TextureAtlas* image = nullptr;
  int columns = 1;
  int tileWidth = 64, tileHeight = 64;  // pixels
  int margin = 0, spacing = 0;
};

// A tile layer: `columns` x `rows` cells of `tileSize` world units, row 0 at the top, drawn from
// one tileset; only the cells inside a camera's view are drawn. The object's position is the
// top-left corner of cell (0, 0). Ids below 0 are empty cells.
class TileLayerRenderer : public Renderer {
 public:
  Vec2 tileSize{0.32f, 0.32f};
  Color color;

  void SetTileset(const TileGrid& grid) { grid_ = grid; }
  const TileGrid& tileset() const { return grid_; }
  // `ids` holds columns * rows entries, row by row from the top.
  void SetTiles(int columns, int rows, std::vector<int> ids);
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  int TileAt(int column, int row) const;
  const std::vector<int>& tiles() const { return tiles_; }

  bool WorldBounds(WorldRect& out) const override;
  void Submit(DrawList& list, const CameraView& view, SDL_Renderer* target) override;

 private:
  TileGrid grid_;
  int columns_ = 0, rows_ = 0;
  std::vector<int> tiles_;
};

}  // namespace eng
