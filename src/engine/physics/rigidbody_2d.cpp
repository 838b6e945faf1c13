/*
 * Keeps a body's settings and velocity and passes changes on to the PhysicsWorld. The setters
 * store a value and mark the body dirty for the world to take up, while velocity and impulses go
 * straight to Box2D when it steps the body. Disabling or destroying the component makes the body
 * leave.
 */
#include "engine/physics/rigidbody_2d.h"

#include <box2d/box2d.h>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace eng {

// Room for the colliders of a usual body, so a pooled clone switched on for the first time in play
// allocates nothing.
Rigidbody2D::Rigidbody2D() { colliders_.reserve(4); }

Vec2 Rigidbody2D::velocity() const {
  // A body moved by queries has its Box2D body parked in a world that never steps, so velocity_ is
  // what counts.
  if (!inWorld_ || overlapsByQuery_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

bool Rigidbody2D::isAwake() const { return inWorld_ && (overlapsByQuery_ || body_->IsAwake()); }

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  velocity_ = velocity;
  if (inWorld_ && !overlapsByQuery_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
  if (bodyType != BodyType::Dynamic) return;
  if (inWorld_) {
    body_->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
    return;
  }
  // An impulse of 6 on a mass of 2 adds 3; a mass of zero or less counts as 1, so nothing divides
  // by zero.
  float m = mass > 0.0f ? mass : 1.0f;
  velocity_ = velocity_ + impulse * (1.0f / m);
}

void Rigidbody2D::SetBodyType(BodyType type) {
  bodyType = type;
  SettingsChanged();
}
void Rigidbody2D::SetMass(float value) {
  mass = value;
  SettingsChanged();
}
void Rigidbody2D::SetGravityScale(float value) {
  gravityScale = value;
  SettingsChanged();
}
void Rigidbody2D::SetFixedRotation(bool value) {
  fixedRotation = value;
  SettingsChanged();
}

void Rigidbody2D::SettingsChanged() {
  // A disabled body needs no mark here, because OnEnable marks it dirty.
  if (world_ != nullptr && isActiveAndEnabled()) world_->MarkDirty(*this);
}

void Rigidbody2D::OnEnable() {
  if (world_ == nullptr) world_ = engine().system<PhysicsWorld>();
  if (world_ != nullptr) world_->MarkDirty(*this);
}

void Rigidbody2D::OnDisable() {
  if (world_ != nullptr) world_->Leave(*this, false);
}

void Rigidbody2D::OnDestroy() {
  if (world_ != nullptr) world_->Leave(*this, true);
}

}  // namespace eng
