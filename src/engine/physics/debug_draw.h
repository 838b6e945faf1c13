#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/notices.h"
#include "engine/core/subsystem.h"

namespace eng {

class Engine;

// Debug lines in world units, for one frame. Each line goes out as a DebugLine notice (drawing
// shows it) and is kept in `lines()` until the next frame begins (tests read it there).
class DebugDraw : public Subsystem {
 public:
  static constexpr std::size_t kCapacity = 4096;

  explicit DebugDraw(Engine& engine) : engine_(engine) { lines_.reserve(kCapacity); }

  void DrawLine(Vec2 from, Vec2 to, Color color);
  void DrawRay(Vec2 origin, Vec2 direction, Color color) { DrawLine(origin, origin + direction, color); }

  const std::vector<DebugLine>& lines() const { return lines_; }
  // Lines past the capacity are still sent out but not kept.
  std::size_t dropped() const { return dropped_; }

  void JoinFrame(Engine& engine);
  // The "events" phase: a new frame's lines begin.
  void ReadEvents(Engine&) {
    lines_.clear();
    dropped_ = 0;
  }

 private:
  Engine& engine_;
  std::vector<DebugLine> lines_;
  std::size_t dropped_ = 0;
};

}  // namespace eng
