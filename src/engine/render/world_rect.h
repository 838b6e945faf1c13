#pragma once
#include <algorithm>

#include "engine/core/math.h"

namespace eng {

// An axis-aligned box in world units (y up).
struct WorldRect {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;

  bool Overlaps(const WorldRect& o) const { return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY; }
  void Include(Vec2 p) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  static WorldRect Around(Vec2 p) { return {p.x, p.y, p.x, p.y}; }
};

}  // namespace eng
