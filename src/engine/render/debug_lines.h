#pragma once
#include <vector>

#include "engine/core/math.h"

namespace eng {

// World-space lines drawn over the world in the next drawn frame and then dropped (ground rays,
// colliders). Hidden by default; adding lines while hidden costs nothing.
class DebugLines {
 public:
  struct Line {
    Vec2 a, b;
    Color color;
  };
  DebugLines() { lines_.reserve(1024); }

  void Add(Vec2 a, Vec2 b, Color color) {
    if (visible_) lines_.push_back({a, b, color});
  }
  void SetVisible(bool visible) {
    visible_ = visible;
    if (!visible) lines_.clear();
  }
  bool visible() const { return visible_; }
  const std::vector<Line>& lines() const { return lines_; }
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  bool visible_ = false;
};

}  // namespace eng
