/*
 * Sends each line out as a notice and stores it while there is room, with the list emptied in the
 * "events" phase.
 */
#include "engine/physics/debug_draw.h"

#include "engine/core/engine.h"

namespace eng {

void DebugDraw::JoinFrame(Engine& engine) {
  engine.JoinPhase("events", [this](Engine& e) { ReadEvents(e); });
}

void DebugDraw::DrawLine(Vec2 from, Vec2 to, Color color) {
  DebugLine line{from, to, color};
  engine_.Notify(line);
  if (lines_.size() < kCapacity) {
    lines_.push_back(line);
  } else {
    ++dropped_;
  }
}

}  // namespace eng
