#pragma once
#include "engine/core/math.h"

namespace eng {

// A rectangle of the UI's logical view: x to the right, y down, in view pixels.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;

  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  bool Overlaps(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
  Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The UI's logical view on a 16:9 screen; a wider one (a 20:9 phone) is as high and wider, so
// what is anchored to an edge sits at that screen's edge (UiSystem::viewSize).
inline constexpr Vec2 kUiViewSize{1280.0f, 720.0f};

}  // namespace eng
