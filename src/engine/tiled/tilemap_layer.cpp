#include "engine/tiled/tilemap_layer.h"

namespace eng {

const TilesetInfo* TilemapLayer::TilesetOf(std::uint32_t gid) const {
  const TilesetInfo* found = nullptr;
  for (const TilesetInfo& t : tilesets) {
    if (gid >= static_cast<std::uint32_t>(t.firstGid) && gid < static_cast<std::uint32_t>(t.firstGid + t.tileCount)) {
      found = &t;
    }
  }
  return found;
}

}  // namespace eng
