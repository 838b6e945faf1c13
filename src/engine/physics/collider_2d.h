#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;
class b2Fixture;

namespace eng {

class PhysicsWorld;
class Rigidbody2D;
class ShapeContext;

// Base of the 2D colliders. A collider belongs to the nearest active Rigidbody2D on its object or
// an ancestor; without one it is static, where its object is. Its layer is its object's layer.
// Disabling the component, or deactivating the object, takes it out of the simulation at once;
// coming back takes effect at the next physics step or query.
class Collider2D : public Component {
 public:
  Collider2D();

  bool isTrigger = false;
  Vec2 offset;
  float friction = 0.4f;
  float bounciness = 0.0f;

  Rigidbody2D* attachedRigidbody() const { return attached_; }
  // In the simulation right now (fixtures built).
  bool inSimulation() const { return !fixtures_.empty(); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Describes the collider's shapes in its object's local space; `offset` is the collider's to add.
  virtual void BuildShapes(ShapeContext& shapes) const = 0;

 protected:
  // Call after changing a shape field while the collider is live, so the fixtures are rebuilt.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class ShapeContext;
  // Trigger notices (hook bits) that no component here or on the attached body's object takes,
  // all of them started: known while no object or component has been made since `quietAt_` and
  // the collider is still attached to `quietBody_`. Lets a swarm's stays cost nothing. First, with
  // `attached_`, so a notice's look at them takes the cache line the component's serial is in.
  std::uint64_t quietAt_ = 0;
  const Rigidbody2D* quietBody_ = nullptr;
  Rigidbody2D* attached_ = nullptr;
  std::uint32_t quietNotices_ = 0;
  // Known as the quiet notices are: the notices (hook bits) that only `taker_` takes, the body
  // being on this object or none, so such a notice goes to it without a walk over the others.
  std::uint32_t takerNotices_ = 0;
  Ref<Component> taker_;
  bool dirty_ = false;
  PhysicsWorld* world_ = nullptr;
  b2Body* ownBody_ = nullptr;  // static body of a collider without a rigid body
  std::vector<b2Fixture*> fixtures_;
  Vec3 builtScale_;
  Vec2 lastPosition_;  // of the own static body's transform when last in step
  float lastRotation_ = 0.0f;
};

}  // namespace eng
