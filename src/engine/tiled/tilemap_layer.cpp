/*
 * Finds a tile id's tileset; flip flags must be masked off first.
 */
#include "engine/tiled/tilemap_layer.h"

namespace eng {

const TilesetInfo* TilemapLayer::TilesetOf(std::uint32_t gid) const {
  const TilesetInfo* found = nullptr;
  for (const TilesetInfo& t : tilesets) {
    // No early exit: if ranges overlap, the last match wins.
    if (t.Holds(gid)) found = &t;
  }
  return found;
}

}  // namespace eng
