#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/debug_line_sink.h"
#include "engine/core/math.h"
#include "engine/core/subsystem.h"

namespace eng {

// Debug lines in world units, for one frame. Each line goes to the sink, when one is set, and is
// kept in `lines()` until the next frame begins (tests read it there).
class DebugDraw : public Subsystem {
 public:
  static constexpr std::size_t kCapacity = 4096;

  DebugDraw() { lines_.reserve(kCapacity); }

  void DrawLine(Vec2 from, Vec2 to, Color color);
  void DrawRay(Vec2 origin, Vec2 direction, Color color) { DrawLine(origin, origin + direction, color); }
  void SetSink(DebugLineSink* sink) { sink_ = sink; }

  const std::vector<DebugLine>& lines() const { return lines_; }
  // Lines past the capacity are still sent to the sink but not kept.
  std::size_t dropped() const { return dropped_; }

  void ReadEvents(Engine&) override {
    lines_.clear();
    dropped_ = 0;
  }

 private:
  std::vector<DebugLine> lines_;
  std::size_t dropped_ = 0;
  DebugLineSink* sink_ = nullptr;
};

}  // namespace eng
