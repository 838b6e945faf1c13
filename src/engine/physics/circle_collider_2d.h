/*
 * Describes one circle of `radius` at `offset`; SetRadius also rebuilds live fixtures, a plain
 * write doesn't.
 */
#pragma once
#include "engine/physics/collider_2d.h"

namespace eng {

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  void SetRadius(float value) {
    radius = value;
    ShapeChanged();
  }
  void BuildShapes(ShapeContext& shapes) const override;
};

}  // namespace eng
