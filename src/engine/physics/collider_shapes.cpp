/*
 * Turns the fields of each collider into boxes, circles or chains on the ShapeContext, in the
 * local space of the collider's object. PhysicsWorld::ApplyCollider calls BuildShapes when it
 * makes the fixtures.
 */
#include <algorithm>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/chain_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/composite_box_collider_2d.h"
#include "engine/physics/shape_context.h"

namespace eng {

void BoxCollider2D::BuildShapes(ShapeContext& shapes) const { shapes.AddBox(offset, size); }

void CircleCollider2D::BuildShapes(ShapeContext& shapes) const { shapes.AddCircle(offset, radius); }

void CapsuleCollider2D::BuildShapes(ShapeContext& shapes) const {
  bool vertical = direction == CapsuleDirection::Vertical;
  float across = vertical ? size.x : size.y;
  float along = vertical ? size.y : size.x;
  float radius = across * 0.5f;
  // A vertical size of {1, 3} gives a 1 by 2 box with circles of radius 0.5 at 1 above and below
  // its centre. With {1, 1} the middle is 0 and a single circle is left.
  float middle = std::max(along - across, 0.0f);
  if (middle > 0.0f) shapes.AddBox(offset, vertical ? Vec2{across, middle} : Vec2{middle, across});
  Vec2 end = vertical ? Vec2{0.0f, middle * 0.5f} : Vec2{middle * 0.5f, 0.0f};
  shapes.AddCircle(offset + end, radius);
  if (middle > 0.0f) shapes.AddCircle(offset - end, radius);
}

void ChainCollider2D::BuildShapes(ShapeContext& shapes) const {
  if (offset == Vec2{}) {
    shapes.AddChain(points, loop);
    return;
  }
  // Moved in a copy, since `points` has to stay free of the offset.
  std::vector<Vec2> moved(points);
  for (Vec2& p : moved) p = p + offset;
  shapes.AddChain(moved, loop);
}

void CompositeBoxCollider2D::BuildShapes(ShapeContext& shapes) const {
  for (const ColliderBox& box : boxes) shapes.AddBox(offset + box.center, box.size);
}

}  // namespace eng
