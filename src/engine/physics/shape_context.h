#pragma once
#include <span>

#include "engine/core/math.h"

class b2Body;

namespace eng {

class Collider2D;
class GameObject;

// Turns a collider's shapes, given in the collider object's local space, into fixtures on the body
// the collider is attached to (which may belong to an ancestor object). Position, rotation and
// scale of the object are applied here, so colliders describe themselves in plain local terms.
class ShapeContext {
 public:
  ShapeContext(Collider2D& collider, b2Body& body, const GameObject& bodyObject);

  void AddBox(Vec2 center, Vec2 size);
  void AddCircle(Vec2 center, float radius);
  // A line through the points; `loop` closes it. Counter-clockwise loops collide from outside.
  void AddChain(std::span<const Vec2> points, bool loop);

 private:
  Vec2 ToBody(Vec2 local) const;
  void Attach(const void* shape);

  Collider2D& collider_;
  b2Body& body_;
  Vec2 origin_;       // the body object's world position
  float bodyAngle_;   // radians
  float relAngle_;    // radians, the collider object's rotation relative to the body
  Vec2 scale_;
  const GameObject& object_;
};

}  // namespace eng
