#include "engine/physics/debug_draw.h"

namespace eng {

void DebugDraw::DrawLine(Vec2 from, Vec2 to, Color color) {
  DebugLine line{from, to, color};
  if (sink_ != nullptr) sink_->DrawLine(line);
  if (lines_.size() < kCapacity) {
    lines_.push_back(line);
  } else {
    ++dropped_;
  }
}

}  // namespace eng
