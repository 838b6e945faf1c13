#include "engine/physics/physics_world.h"

#include <numbers>

#include <box2d/box2d.h>

#include "engine/core/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/layer_contact_filter.h"
#include "engine/physics/rigidbody_2d.h"

namespace eng {

namespace {
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Moves the body to where the game put its object, if that changed since they were last in step.
// Returns whether it moved it.
bool FollowObject(b2Body& body, const GameObject& o, Vec2& lastPosition, float& lastRotation) {
  Vec2 p = o.position().xy();
  float r = o.rotation();
  if (p == lastPosition && r == lastRotation) return false;
  body.SetTransform({p.x, p.y}, r * kDegToRad);
  // A body moved while asleep would make no new contacts.
  body.SetAwake(true);
  lastPosition = p;
  lastRotation = r;
  return true;
}
}  // namespace

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : settings_(settings),
      world_(std::make_unique<b2World>(b2Vec2{settings.gravity.x, settings.gravity.y})),
      parked_(std::make_unique<b2World>(b2Vec2{0.0f, 0.0f})),
      filter_(std::make_unique<LayerContactFilter>(settings_)) {
  world_->SetContactFilter(filter_.get());
  b2BodyDef off;
  off.enabled = false;
  newContactsBody_ = world_->CreateBody(&off);
  bodies_.reserve(1024);
  staticColliders_.reserve(1024);
  dirtyBodies_.reserve(256);
  dirtyColliders_.reserve(512);
  massDirty_.reserve(256);
  previous_.reserve(4096);
  current_.reserve(4096);
  sortScratch_.reserve(4096);
  sortKeys_.reserve(4096);
  sortKeyScratch_.reserve(4096);
  overlapScratch_.reserve(256);
  queriedBodies_.reserve(2048);
  steppedBodies_.reserve(1024);
  queriedShapes_.reserve(2048);
  scaleWatch_.reserve(2048);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vec2 gravity) {
  settings_.gravity = gravity;
  world_->SetGravity({gravity.x, gravity.y});
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
  Stats s;
  s.bodies = static_cast<int>(bodies_.size() + staticColliders_.size());
  s.contacts = world_->GetContactCount();
  s.touchingTriggerPairs = static_cast<int>(previous_.size());
  return s;
}

// ---- The step --------------------------------------------------------------------------------

void PhysicsWorld::JoinFrame(Engine& engine) {
  engine.JoinPhase("physics", [this](Engine& e) { SimulatePhysics(e, e.time().fixedDeltaTime); });
  engine.Listen<LayerChanged>([this](LayerChanged& n) { OnLayerChanged(n.object); });
}

void PhysicsWorld::SimulatePhysics(Engine& engine, float dt) {
  MarkRescaled();
  SyncStructure();
  PushTransforms();
  if (newContactsOwed_) {
    newContactsBody_->SetTransform(b2Vec2_zero, 0.0f);
    newContactsOwed_ = false;
  }
  world_->Step(dt, settings_.velocityIterations, settings_.positionIterations);
  current_.clear();
  StepQueriedBodies(dt);
  PullTransforms();
  CollectTriggerPairs();
  DeliverTriggerNotices(engine);
}

void PhysicsWorld::MarkRescaled() {
  // A collider whose object was scaled (turned round) is rebuilt for its new outline.
  ListQueried();
  for (const ScaleWatch& w : scaleWatch_) {
    if (w.object->lossyScale() != w.builtScale) MarkDirty(*w.collider);
  }
}

void PhysicsWorld::PushTransforms() {
  for (Rigidbody2D* rb : steppedBodies_) FollowObject(*rb->body_, rb->gameObject(), rb->lastPosition_, rb->lastRotation_);
  for (Collider2D* c : staticColliders_) {
    FollowObject(*c->ownBody_, c->gameObject(), c->lastPosition_, c->lastRotation_);
  }
}

// A queried body is parked, out of the stepped world, and its queries read nothing the world step
// or the other bodies' write-back change, so all of its step can wait for the world's: its object
// and its body are then read once a step instead of four times.
void PhysicsWorld::StepQueriedBodies(float dt) {
  if (queriedBodies_.empty()) return;
  OweNewContacts();
  // A query is long enough that the processor does not reach the next bodies' loads by itself.
  constexpr std::size_t kAhead = 4;
  for (std::size_t k = 0; k < queriedBodies_.size(); ++k) {
    if (k + kAhead < queriedBodies_.size()) {
      const QueriedBody& next = queriedBodies_[k + kAhead];
      __builtin_prefetch(&next.body->body_);
      __builtin_prefetch(&next.body->queriedCos_);
      __builtin_prefetch(&next.object->localPosition);
      __builtin_prefetch(&next.object->children());
      // Its collider, whose serial, destruction flag and kept taker the pairs it finds read.
      if (next.shapesBegin < next.shapesEnd) {
        const auto* collider = reinterpret_cast<const char*>(queriedShapes_[next.shapesBegin].collider);
        for (std::size_t line = 0; line < sizeof(Collider2D); line += 64) __builtin_prefetch(collider + line);
      }
    }
    const QueriedBody& qb = queriedBodies_[k];
    Rigidbody2D& rb = *qb.body;
    // Moved by the game (rare for a bullet): Box2D's own sine and cosine of its angle.
    if (FollowObject(*rb.body_, *qb.object, rb.lastPosition_, rb.lastRotation_)) TakeQueriedTransform(rb);
    // As Box2D's vector sum has it, so the body given back is where it would have moved it.
    b2Vec2 p = b2Vec2{rb.queriedPosition_.x, rb.queriedPosition_.y} + dt * b2Vec2{rb.velocity_.x, rb.velocity_.y};
    rb.queriedPosition_ = {p.x, p.y};
    const b2Transform xf = QueriedTransform(rb);
    for (std::uint32_t shape = qb.shapesBegin; shape < qb.shapesEnd; ++shape) QueryShape(queriedShapes_[shape], xf);
    // Written back in bodies' order when a parent's or a child's write-back could depend on it.
    rb.pullLate_ = qb.object->parent() != nullptr || !qb.object->children().empty();
    if (rb.pullLate_) {
      latePulls_ = true;
    } else if (WrittenBack(rb)) {
      PullBody(rb);
    }
  }
}

void PhysicsWorld::PullBody(Rigidbody2D& rb) {
  const b2Body& body = *rb.body_;
  GameObject& o = rb.gameObject();
  b2Vec2 p = rb.overlapsByQuery_ ? b2Vec2{rb.queriedPosition_.x, rb.queriedPosition_.y} : body.GetPosition();
  o.SetPosition({p.x, p.y, o.position().z});
  if (!rb.fixedRotation) {
    float parentRotation = o.parent() != nullptr ? o.parent()->rotation() : 0.0f;
    const float angle = rb.overlapsByQuery_ ? rb.queriedAngle_ : body.GetAngle();
    o.localRotation = angle * kRadToDeg - parentRotation;
  }
  // What the transform reads back, so rounding in SetPosition is not taken for a move.
  rb.lastPosition_ = o.position().xy();
  rb.lastRotation_ = o.rotation();
}

bool PhysicsWorld::WrittenBack(const Rigidbody2D& rb) {
  return rb.bodyType != BodyType::Static && (rb.overlapsByQuery_ || rb.body_->IsAwake());
}

void PhysicsWorld::PullTransforms() {
  if (!latePulls_) {
    for (Rigidbody2D* rb : steppedBodies_) {
      if (WrittenBack(*rb)) PullBody(*rb);
    }
    return;
  }
  latePulls_ = false;
  for (Rigidbody2D* rb : bodies_) {
    if (rb->overlapsByQuery_ && !rb->pullLate_) continue;
    if (WrittenBack(*rb)) PullBody(*rb);
  }
}

void PhysicsWorld::TakeQueriedTransform(Rigidbody2D& rb) {
  const b2Transform& xf = rb.body_->GetTransform();
  rb.queriedPosition_ = {xf.p.x, xf.p.y};
  rb.queriedAngle_ = rb.body_->GetAngle();
  rb.queriedSin_ = xf.q.s;
  rb.queriedCos_ = xf.q.c;
}

b2Transform PhysicsWorld::QueriedTransform(const Rigidbody2D& rb) {
  b2Transform xf;
  xf.p.Set(rb.queriedPosition_.x, rb.queriedPosition_.y);
  xf.q.s = rb.queriedSin_;
  xf.q.c = rb.queriedCos_;
  return xf;
}

void PhysicsWorld::GiveQueriedTransform(Rigidbody2D& rb) {
  rb.body_->SetTransform({rb.queriedPosition_.x, rb.queriedPosition_.y}, rb.queriedAngle_);
}

}  // namespace eng
