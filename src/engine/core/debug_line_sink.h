#pragma once
#include "engine/core/math.h"

namespace eng {

struct DebugLine {
  Vec2 from;
  Vec2 to;
  Color color;
};

// Where debug lines go to be seen: physics and the game draw them, the drawing area shows them,
// and neither needs to know the other.
class DebugLineSink {
 public:
  virtual ~DebugLineSink() = default;
  virtual void DrawLine(const DebugLine& line) = 0;
};

}  // namespace eng
