#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

// One tileset of a map, as the drawing needs it. `image` is a content path.
struct TilesetInfo {
  using ContentStruct = void;
  int firstGid = 1;
  int tileCount = 0;
  int columns = 1;
  int tileWidth = 64;  // pixels
  int tileHeight = 64;
  int margin = 0;
  int spacing = 0;
  std::string image;
  int imageWidth = 0;
  int imageHeight = 0;

  // Whether `gid` (without flip flags) is one of its tiles; wide arithmetic, as ids come from files.
  bool Holds(std::uint32_t gid) const {
    std::int64_t g = gid;
    return g >= firstGid && g < std::int64_t{firstGid} + tileCount;
  }
};

// The tiles of one Tiled tile layer, for drawing. The object sits at the map's lower-left corner;
// row 0 is the top row, as Tiled stores it, so tile (col, row) covers
//   x in [col, col + 1] * tileSize.x,  y in [height - row - 1, height - row] * tileSize.y
// relative to the object. Each entry is a Tiled global tile id (0: empty) with Tiled's flip flags in
// the top three bits, kept as the bit pattern in an int.
class TilemapLayer : public Component {
 public:
  static constexpr std::uint32_t kFlipHorizontal = 0x80000000u;
  static constexpr std::uint32_t kFlipVertical = 0x40000000u;
  static constexpr std::uint32_t kFlipDiagonal = 0x20000000u;
  static constexpr std::uint32_t kGidMask = 0x1FFFFFFFu;

  int width = 0;
  int height = 0;
  Vec2 tileSize{0.32f, 0.32f};  // world units
  std::vector<int> tiles;       // width * height, row by row from the top
  std::vector<TilesetInfo> tilesets;
  float opacity = 1.0f;
  bool visible = true;
  int order = 0;  // the layer's place in the map, bottom first

  std::uint32_t RawAt(int col, int row) const {
    return static_cast<std::uint32_t>(tiles[static_cast<std::size_t>(row * width + col)]);
  }
  // The tile id without flip flags; 0 for an empty cell.
  std::uint32_t GidAt(int col, int row) const { return RawAt(col, row) & kGidMask; }
  // The tileset holding `gid`, or null.
  const TilesetInfo* TilesetOf(std::uint32_t gid) const;
  // Lower-left corner of a cell, relative to the object.
  Vec2 CellOrigin(int col, int row) const {
    return {static_cast<float>(col) * tileSize.x, static_cast<float>(height - row - 1) * tileSize.y};
  }
};

}  // namespace eng
