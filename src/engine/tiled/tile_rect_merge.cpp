/*
 * Packs the solid cells of a tile grid into rectangles in one scan from the top left, marking
 * covered cells as used so that none lands in two.
 */
#include "engine/tiled/tile_rect_merge.h"

namespace eng {

// Precondition: cells holds at least width * height entries, row by row.
std::vector<TileRect> MergeSolidTiles(const std::vector<int>& cells, int width, int height) {
  std::vector<TileRect> out;
  std::vector<bool> used(cells.size(), false);
  auto solid = [&](int col, int row) {
    std::size_t i = static_cast<std::size_t>(row * width + col);
    return cells[i] != 0 && !used[i];
  };
  for (int row = 0; row < height; ++row) {
    int col = 0;
    while (col < width) {
      if (!solid(col, row)) {
        ++col;
        continue;
      }
      int end = col;
      while (end < width && solid(end, row)) ++end;
      // A row below continues the block only when its run has exactly these ends.
      int rows = 1;
      for (int below = row + 1; below < height; ++below) {
        // Solid columns 1 to 3 above solid columns 1 to 4 stay two rectangles: solid(4, below)
        // shows that the lower run is longer.
        bool same = (col == 0 || !solid(col - 1, below)) && (end == width || !solid(end, below));
        for (int c = col; same && c < end; ++c) same = solid(c, below);
        if (!same) break;
        ++rows;
      }
      for (int r = row; r < row + rows; ++r) {
        for (int c = col; c < end; ++c) used[static_cast<std::size_t>(r * width + c)] = true;
      }
      out.push_back({col, row, end - col, rows});
      col = end;
    }
  }
  return out;
}

}  // namespace eng
