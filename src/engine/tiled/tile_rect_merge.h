#pragma once
#include <vector>

namespace eng {

// A block of solid cells, in cells, row 0 on top.
struct TileRect {
  int col = 0;
  int row = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const TileRect&, const TileRect&) = default;
};

// Covers the non-zero cells of a width x height grid with few rectangles: the widest runs of each
// row, grown downwards while the rows below have exactly the same run. Every walkable top is then
// a single box, so bodies do not catch on seams between tiles.
std::vector<TileRect> MergeSolidTiles(const std::vector<int>& cells, int width, int height);

}  // namespace eng
