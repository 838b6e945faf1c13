#pragma once
#include "engine/core/math.h"
#include "engine/render/world_rect.h"

namespace eng {

// What one camera sees this frame, and how world units map onto the logical view (x right,
// y down, in view pixels).
struct CameraView {
  Vec2 center;
  float halfHeight = 1.8f;
  float viewWidth = 1280.0f, viewHeight = 720.0f;

  float pixelsPerUnit() const { return viewHeight * 0.5f / halfHeight; }
  float halfWidth() const { return halfHeight * viewWidth / viewHeight; }
  WorldRect rect() const {
    return {center.x - halfWidth(), center.y - halfHeight, center.x + halfWidth(), center.y + halfHeight};
  }
  Vec2 ToScreen(Vec2 world) const {
    float k = pixelsPerUnit();
    return {viewWidth * 0.5f + (world.x - center.x) * k, viewHeight * 0.5f - (world.y - center.y) * k};
  }
  Vec2 ToWorld(Vec2 screen) const {
    float k = pixelsPerUnit();
    return {center.x + (screen.x - viewWidth * 0.5f) / k, center.y - (screen.y - viewHeight * 0.5f) / k};
  }
};

}  // namespace eng
