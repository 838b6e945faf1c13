#pragma once
#include <utility>
#include <vector>

#include "engine/content/field_traits_fwd.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;

namespace eng {

class Collider2D;
class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };

template <>
struct EnumNames<BodyType> {
  static constexpr std::pair<const char*, BodyType> values[] = {
      {"Dynamic", BodyType::Dynamic}, {"Kinematic", BodyType::Kinematic}, {"Static", BodyType::Static}};
};

// A body in the 2D simulation, for its object and the colliders on it and below it.
// Dynamic bodies fall and are pushed; kinematic ones move only by their velocity (and the game);
// static ones only when the game moves their transform. Moving the transform moves the body at the
// next physics step; after each step the simulation writes dynamic and kinematic bodies back.
// Kinematic bodies made only of triggers meet static, kinematic and dynamic colliders alike, but
// not each other.
class Rigidbody2D : public Component {
 public:
  BodyType bodyType = BodyType::Dynamic;
  float mass = 1.0f;
  float gravityScale = 1.0f;
  bool fixedRotation = false;

  Rigidbody2D();

  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  // Mass times change of velocity; ignored by kinematic and static bodies.
  void AddImpulse(Vec2 impulse);

  void SetBodyType(BodyType type);
  void SetMass(float value);
  void SetGravityScale(float value);
  void SetFixedRotation(bool value);

  // In the simulation right now.
  bool inSimulation() const { return inWorld_; }
  // In the simulation and not put to sleep by it (the engine moves trigger-only kinematic bodies
  // itself, so those never sleep).
  bool isAwake() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  void SettingsChanged();

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;  // attached to body_
  Vec2 velocity_;                       // kept while out of the simulation
  Vec2 lastPosition_;                   // where the transform was when the two were last in step
  float lastRotation_ = 0.0f;
  bool inWorld_ = false;
  // A kinematic body of triggers only (a bullet, a bomb): the engine moves it and finds what it
  // overlaps with queries of its own, so Box2D keeps no body, island or contacts for it.
  bool overlapsByQuery_ = false;
  // Such a body's transform (position, its angle in radians and that angle's sine and cosine as
  // Box2D has them), moved by the engine; its parked Box2D body is set from it only when it leaves
  // the queries, so a step moves a thousand bullets without a thousand calls into Box2D.
  Vec2 queriedPosition_;
  float queriedAngle_ = 0.0f;
  float queriedSin_ = 0.0f;
  float queriedCos_ = 1.0f;
  bool dirty_ = false;
  bool massDirty_ = false;
  bool pullLate_ = false;  // queried, but in a hierarchy: written back in bodies' order
};

}  // namespace eng
