/*
 * Describes one box of `size` at `offset`; SetSize also rebuilds live fixtures, a plain write
 * doesn't.
 */
#pragma once
#include "engine/physics/collider_2d.h"

namespace eng {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1.0f, 1.0f};

  void SetSize(Vec2 value) {
    size = value;
    ShapeChanged();
  }
  void BuildShapes(ShapeContext& shapes) const override;
};

}  // namespace eng
