#pragma once
#include <vector>

#include "engine/physics/collider_2d.h"

namespace eng {

// A line of edges through `points` (local space), closed when `loop` is set. Edges collide from
// one side: the right of the direction of travel, so a counter-clockwise loop is solid outside.
class ChainCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points;
  bool loop = false;

  void BuildShapes(ShapeContext& shapes) const override;
};

}  // namespace eng
