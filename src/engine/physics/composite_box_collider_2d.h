#pragma once
#include <vector>

#include "engine/physics/collider_2d.h"

namespace eng {

struct ColliderBox {
  using ContentStruct = void;
  Vec2 center;
  Vec2 size{1.0f, 1.0f};
};

// A set of boxes acting as one collider: the merged ground of a tile layer. Solid boxes (not edge
// chains) so that a small, fast trigger inside the ground still overlaps it.
class CompositeBoxCollider2D : public Collider2D {
 public:
  std::vector<ColliderBox> boxes;

  void BuildShapes(ShapeContext& shapes) const override;
};

}  // namespace eng
