#include "engine/physics/collider_2d.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace eng {

// Room for the fixtures of a box, circle or capsule, so a pooled clone switched on for the first
// time in play allocates nothing (clones are made when the pool is filled).
Collider2D::Collider2D() { fixtures_.reserve(3); }

void Collider2D::OnEnable() {
  if (world_ == nullptr) world_ = engine().system<PhysicsWorld>();
  if (world_ != nullptr) world_->MarkDirty(*this);
}

void Collider2D::OnDisable() {
  if (world_ != nullptr) world_->Leave(*this, false);
}

void Collider2D::OnDestroy() {
  if (world_ != nullptr) world_->Leave(*this, true);
}

void Collider2D::ShapeChanged() {
  if (world_ != nullptr && isActiveAndEnabled()) {
    world_->Leave(*this, false);
    world_->MarkDirty(*this);
  }
}

}  // namespace eng
