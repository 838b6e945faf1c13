// Bodies and colliders coming into the simulation, changing and leaving it.
#include <algorithm>
#include <cassert>

#include <box2d/box2d.h>

#include "engine/core/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/fixture_owner.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_context.h"

namespace eng {

namespace {
// Keeps the order of the rest, which MoveBody needs for a body's colliders; a value not in the
// list is ignored.
template <class T>
void EraseValue(std::vector<T*>& v, T* value) {
  auto it = std::find(v.begin(), v.end(), value);
  if (it != v.end()) v.erase(it);
}

// Takes the nearest body from the object upwards, passing over any that is switched off or not in
// the simulation. Null means the collider gets a body of its own.
Rigidbody2D* BodyFor(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    auto* rb = o->GetComponent<Rigidbody2D>();
    if (rb != nullptr && rb->isActiveAndEnabled() && rb->inSimulation()) return rb;
  }
  return nullptr;
}
}  // namespace

// Only lists the body; Box2D is touched later, in SyncStructure. The flag keeps it from being
// listed twice.
void PhysicsWorld::MarkDirty(Rigidbody2D& body) {
  if (body.dirty_) return;
  body.dirty_ = true;
  dirtyBodies_.push_back(&body);
}

void PhysicsWorld::MarkDirty(Collider2D& collider) {
  if (collider.dirty_) return;
  collider.dirty_ = true;
  dirtyColliders_.push_back(&collider);
}

// Box2D can't remove bodies or fixtures during a step, hence the assert. A collider that is only
// disabled may stay in the dirty list, since ApplyCollider skips it; a destroyed one has to go
// from every list that points to it.
void PhysicsWorld::Leave(Collider2D& collider, bool destroyed) {
  assert(!world_->IsLocked());
  Detach(collider);
  if (!destroyed) return;
  if (collider.dirty_) EraseValue(dirtyColliders_, &collider);
  collider.dirty_ = false;
  for (auto* list : {&previous_, &current_}) {
    for (TriggerPair& p : *list) {
      // The pair stays in its list with a null side, which code walking the pairs has to expect.
      if (p.a == &collider) p.a = nullptr;
      if (p.b == &collider) p.b = nullptr;
    }
  }
}

void PhysicsWorld::Leave(Rigidbody2D& body, bool destroyed) {
  assert(!world_->IsLocked());
  if (body.body_ != nullptr) {
    // Its colliders move on to a body further up, or to a static body of their own.
    while (!body.colliders_.empty()) {
      // Detach erases the collider from this list, which is what ends the loop. Marking it dirty
      // lets ApplyCollider find its next body.
      Collider2D* c = body.colliders_.back();
      Detach(*c);
      MarkDirty(*c);
    }
    if (body.inWorld_) {
      queriedListed_ = false;
      if (body.overlapsByQuery_) GiveQueriedTransform(body);
      // While a body is queried, velocity_ is already the current value. Otherwise Box2D holds it,
      // and it is saved here for ApplyBody to restore when the body comes back.
      if (!body.overlapsByQuery_) {
        b2Vec2 v = body.body_->GetLinearVelocity();
        body.velocity_ = {v.x, v.y};
      }
      // Only switched off unless destroyed, so that coming back reuses the same Box2D body.
      body.body_->SetEnabled(false);
      body.inWorld_ = false;
      body.overlapsByQuery_ = false;
      EraseValue(bodies_, &body);
    }
    if (destroyed) {
      // The body may live in parked_ rather than world_, so it is destroyed through the world it
      // is in.
      body.body_->GetWorld()->DestroyBody(body.body_);
      body.body_ = nullptr;
    }
  }
  // Comes after the detaching above, which can itself put the body in massDirty_.
  if (destroyed) {
    if (body.dirty_) EraseValue(dirtyBodies_, &body);
    if (body.massDirty_) EraseValue(massDirty_, &body);
    body.dirty_ = false;
    body.massDirty_ = false;
  }
}

// Takes back what ApplyCollider built. Destroying a collider's own body takes its fixtures along;
// on a shared body they are destroyed one by one and the body's mass is listed to be worked out
// again. A collider with neither has nothing to remove.
void PhysicsWorld::Detach(Collider2D& c) {
  queriedListed_ = false;
  ++attachments_;
  if (c.ownBody_ != nullptr) {
    world_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
    EraseValue(staticColliders_, &c);
  } else if (c.attached_ != nullptr) {
    Rigidbody2D& rb = *c.attached_;
    for (b2Fixture* f : c.fixtures_) rb.body_->DestroyFixture(f);
    EraseValue(rb.colliders_, &c);
    if (!rb.massDirty_) {
      rb.massDirty_ = true;
      massDirty_.push_back(&rb);
    }
  }
  c.fixtures_.clear();
  c.attached_ = nullptr;
}

// Goes into objects with bodies of their own too; ApplyCollider returns early for a collider whose
// body and scale are unchanged.
void PhysicsWorld::MarkCollidersBelow(GameObject& root) {
  for (const auto& comp : root.components()) {
    if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c != nullptr && c->isActiveAndEnabled()) MarkDirty(*c);
  }
  for (GameObject* child : root.children()) MarkCollidersBelow(*child);
}

// Rebuilds the flat lists of bodies, shapes and built scales, but only after something cleared
// queriedListed_. Code that changes bodies, fixtures or layers has to clear it, or the lists keep
// stale pointers and values.
void PhysicsWorld::ListQueried() {
  if (queriedListed_) return;
  queriedBodies_.clear();
  queriedShapes_.clear();
  steppedBodies_.clear();
  scaleWatch_.clear();
  for (Rigidbody2D* rb : bodies_) {
    for (Collider2D* c : rb->colliders_) scaleWatch_.push_back({&c->gameObject(), c, c->builtScale_});
  }
  for (Collider2D* c : staticColliders_) scaleWatch_.push_back({&c->gameObject(), c, c->builtScale_});
  for (Rigidbody2D* rb : bodies_) {
    if (!rb->overlapsByQuery_) {
      steppedBodies_.push_back(rb);
      continue;
    }
    // The shapes of one body form a single run, the end excluded: a first body with 3 shapes gets
    // 0 to 3, a second with 2 gets 3 to 5.
    const auto begin = static_cast<std::uint32_t>(queriedShapes_.size());
    for (Collider2D* c : rb->colliders_) {
      for (b2Fixture* f : c->fixtures_) {
        const b2Shape* shape = f->GetShape();
        // A chain has one child per edge, so each edge becomes an entry; a box or circle has one
        // child.
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
          QueriedShape q{rb, f, child, c, LayerOf(f)};
          if (shape->GetType() == b2Shape::e_circle) {
            const auto* circle = static_cast<const b2CircleShape*>(shape);
            q.circle = true;
            q.center = {circle->m_p.x, circle->m_p.y};
            q.radius = circle->m_radius;
          }
          queriedShapes_.push_back(q);
        }
      }
    }
    queriedBodies_.push_back({rb, &rb->gameObject(), begin, static_cast<std::uint32_t>(queriedShapes_.size())});
  }
  queriedListed_ = true;
}

// Each pass feeds the next: ApplyBody marks colliders and lists masses, and ApplyCollider lists
// masses, so the order of bodies, colliders, mass has to stay. Each flag is cleared before its
// item is applied, so a mark made meanwhile lists the item again, and looping by index copes with
// a list that grows.
void PhysicsWorld::SyncStructure() {
  // Bodies first, so the colliders that come in after them find them.
  for (std::size_t i = 0; i < dirtyBodies_.size(); ++i) {
    Rigidbody2D* rb = dirtyBodies_[i];
    rb->dirty_ = false;
    ApplyBody(*rb);
  }
  dirtyBodies_.clear();
  for (std::size_t i = 0; i < dirtyColliders_.size(); ++i) {
    Collider2D* c = dirtyColliders_[i];
    c->dirty_ = false;
    ApplyCollider(*c);
  }
  dirtyColliders_.clear();
  for (std::size_t i = 0; i < massDirty_.size(); ++i) {
    Rigidbody2D* rb = massDirty_[i];
    rb->massDirty_ = false;
    // A body that has left can still be listed, because detaching its colliders lists it.
    if (rb->inSimulation()) ApplyMass(*rb);
  }
  massDirty_.clear();
  ListQueried();
}

// Handles three cases: a body seen for the first time is created, one coming back is placed and
// switched on, and one already in the world only has its mass listed, through which ApplyMass
// picks up a changed type, gravity or mass.
void PhysicsWorld::ApplyBody(Rigidbody2D& rb) {
  if (!rb.isActiveAndEnabled() || rb.markedForDestruction()) return;
  GameObject& o = rb.gameObject();
  Vec2 p = o.position().xy();
  float r = o.rotation();
  bool entering = !rb.inWorld_;
  if (rb.body_ == nullptr) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = {p.x, p.y};
    def.angle = r * kDegToRad;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
  } else if (entering) {
    // Unparking replaces body_, so it comes before the calls that use it. The transform is set
    // before switching on, so the fixtures enter the tree at the right place.
    if (Parked(rb)) Unpark(rb);
    rb.body_->SetTransform({p.x, p.y}, r * kDegToRad);
    rb.body_->SetEnabled(true);
  }
  if (entering) {
    queriedListed_ = false;
    rb.inWorld_ = true;
    bodies_.push_back(&rb);
    rb.lastPosition_ = p;
    rb.lastRotation_ = r;
    rb.body_->SetLinearVelocity({rb.velocity_.x, rb.velocity_.y});
    rb.body_->SetAngularVelocity(0.0f);
    rb.body_->SetAwake(true);
    MarkCollidersBelow(o);
  }
  if (!rb.massDirty_) {
    rb.massDirty_ = true;
    massDirty_.push_back(&rb);
  }
}

void PhysicsWorld::ApplyCollider(Collider2D& c) {
  if (!c.isActiveAndEnabled() || c.markedForDestruction()) return;
  GameObject& o = c.gameObject();
  Rigidbody2D* rb = BodyFor(o);
  Vec3 scale = o.lossyScale();
  // A changed shape field can't be seen here, which is why ShapeChanged takes the collider out
  // first: without fixtures it gets past this test.
  if (c.inSimulation() && c.attached_ == rb && scale == c.builtScale_) return;
  Detach(c);
  b2Body* body = nullptr;
  const GameObject* bodyObject = &o;
  if (rb != nullptr) {
    body = rb->body_;
    bodyObject = &rb->gameObject();
  } else {
    b2BodyDef def;
    // A trigger is a weightless dynamic body, so that kinematic bodies meet it (see ApplyMass).
    def.type = c.isTrigger ? b2_dynamicBody : b2_staticBody;
    // Keeps a trigger's dynamic body from falling; a static body ignores it.
    def.gravityScale = 0.0f;
    Vec2 p = o.position().xy();
    def.position = {p.x, p.y};
    def.angle = o.rotation() * kDegToRad;
    body = world_->CreateBody(&def);
    c.ownBody_ = body;
    c.lastPosition_ = p;
    c.lastRotation_ = o.rotation();
    staticColliders_.push_back(&c);
  }
  queriedListed_ = false;
  // The shapes are described in the collider's space but the fixtures sit on the body, whose
  // object may be an ancestor, so the context gets both.
  ShapeContext shapes(c, *body, *bodyObject);
  c.BuildShapes(shapes);
  if (rb != nullptr && Parked(*rb)) OweNewContacts();
  c.builtScale_ = scale;
  c.attached_ = rb;
  ++attachments_;
  if (rb != nullptr) {
    // Appended in the order the fixtures are made, which MoveBody relies on.
    rb->colliders_.push_back(&c);
    if (!rb->massDirty_) {
      rb->massDirty_ = true;
      massDirty_.push_back(rb);
    }
  }
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
  // all_of is true for an empty list, so the first test keeps a body without colliders from
  // counting as triggers only.
  bool triggersOnly = !rb.colliders_.empty() && std::all_of(rb.colliders_.begin(), rb.colliders_.end(),
                                                            [](const Collider2D* c) { return c->isTrigger; });
  // Box2D lets no kinematic body meet a static or kinematic one, so a static body made only of
  // triggers (a zone) runs as a weightless dynamic body: triggers push nothing, nothing pushes them.
  b2BodyType type = b2_dynamicBody;
  float gravityScale = rb.gravityScale;
  if (rb.bodyType != BodyType::Dynamic) {
    gravityScale = 0.0f;
    // A static body with one solid collider stays static, while one with only triggers keeps the
    // dynamic type at zero gravity.
    if (!triggersOnly) type = rb.bodyType == BodyType::Static ? b2_staticBody : b2_kinematicBody;
  }
  // Swarms of small kinematic triggers would each be an island and a set of contacts in Box2D;
  // the engine moves them and finds their overlaps itself (StepQueriedBodies).
  bool queried = triggersOnly && rb.bodyType == BodyType::Kinematic;
  // Switching has a fixed order. Going in, the velocity is saved, the body switched off and only
  // then parked, as Park asserts. Coming out, the transform is given back and the body unparked
  // before it is switched on and gets its velocity.
  if (queried != rb.overlapsByQuery_) {
    queriedListed_ = false;
    if (queried) {
      b2Vec2 v = rb.body_->GetLinearVelocity();
      rb.velocity_ = {v.x, v.y};
    } else {
      GiveQueriedTransform(rb);
      if (Parked(rb)) Unpark(rb);
    }
    rb.overlapsByQuery_ = queried;
    rb.body_->SetEnabled(!queried);
    if (queried) {
      Park(rb);
      TakeQueriedTransform(rb);
    }
    if (!queried) rb.body_->SetLinearVelocity({rb.velocity_.x, rb.velocity_.y});
  }
  // Type, gravity and mass are left alone while the body is parked; they are set when ApplyMass
  // finds it no longer queried.
  if (queried) return;
  b2Body& body = *rb.body_;
  if (body.GetType() != type) body.SetType(type);
  body.SetGravityScale(gravityScale);
  body.SetFixedRotation(rb.fixedRotation);  // resets the mass data, so before the mass below
  if (type != b2_dynamicBody) return;
  // Starts from the mass worked out from the fixtures, then scales the inertia along with it: mass
  // 2 and inertia 0.5 with rb.mass 6 become 6 and 1.5. An rb.mass of 0 or less keeps the fixtures'
  // own result.
  body.ResetMassData();
  b2MassData md;
  body.GetMassData(&md);
  if (rb.mass > 0.0f) {
    if (md.mass > 0.0f) md.I *= rb.mass / md.mass;
    md.mass = rb.mass;
    body.SetMassData(&md);
  }
}

bool PhysicsWorld::Parked(const Rigidbody2D& rb) const { return rb.body_ != nullptr && rb.body_->GetWorld() == parked_.get(); }

void PhysicsWorld::Park(Rigidbody2D& rb) {
  assert(!rb.body_->IsEnabled());
  if (!Parked(rb)) MoveBody(rb, *parked_);
}

void PhysicsWorld::Unpark(Rigidbody2D& rb) {
  // Made switched off, so that switching it on puts its fixtures in the tree in the order it would
  // have put the parked body's.
  assert(!rb.body_->IsEnabled());
  MoveBody(rb, *world_);
}

// A Box2D body can't change worlds, so a copy is made in `to` and the old one destroyed. Pointers
// to the old body and its fixtures end here; both callers' paths clear queriedListed_ so that the
// shape lists are built again.
void PhysicsWorld::MoveBody(Rigidbody2D& rb, b2World& to) {
  b2Body& from = *rb.body_;
  b2BodyDef def;
  def.type = from.GetType();
  def.position = from.GetPosition();
  def.angle = from.GetAngle();
  def.linearVelocity = from.GetLinearVelocity();
  def.angularVelocity = from.GetAngularVelocity();
  def.linearDamping = from.GetLinearDamping();
  def.angularDamping = from.GetAngularDamping();
  def.allowSleep = from.IsSleepingAllowed();
  def.awake = from.IsAwake();
  def.fixedRotation = from.IsFixedRotation();
  def.bullet = from.IsBullet();
  def.enabled = false;
  def.userData = from.GetUserData();
  def.gravityScale = from.GetGravityScale();
  b2Body* body = to.CreateBody(&def);
  // Box2D lists a body's fixtures newest first; made again oldest first (the colliders' order),
  // the new list is the old one.
  int moved = 0;
  for (Collider2D* c : rb.colliders_) {
    // By reference, so that the new fixture replaces the old one in the collider's own list.
    for (b2Fixture*& f : c->fixtures_) {
      b2FixtureDef fd;
      // CreateFixture clones the shape, so the old body can be destroyed afterwards, but not
      // before this loop is done.
      fd.shape = f->GetShape();
      fd.userData = f->GetUserData();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.restitutionThreshold = f->GetRestitutionThreshold();
      fd.density = f->GetDensity();
      fd.isSensor = f->IsSensor();
      fd.filter = f->GetFilterData();
      f = body->CreateFixture(&fd);
      ++moved;
    }
  }
  // Every fixture of the body is a collider's.
  assert(moved == [&from] {
    int n = 0;
    for (const b2Fixture* f = from.GetFixtureList(); f != nullptr; f = f->GetNext()) ++n;
    return n;
  }());
  (void)moved;
  from.GetWorld()->DestroyBody(&from);
  rb.body_ = body;
}

// Touches only the colliders on this object, not those of its children.
void PhysicsWorld::OnLayerChanged(GameObject& object) {
  queriedListed_ = false;  // the queried shapes keep their layers
  for (const auto& comp : object.components()) {
    auto* c = dynamic_cast<Collider2D*>(comp.get());
    if (c == nullptr) continue;
    for (b2Fixture* f : c->fixtures_) {
      b2Filter filter = f->GetFilterData();
      // The category holds the layer's index, not a bit for it, as LayerOf reads it.
      filter.categoryBits = static_cast<std::uint16_t>(object.layer());
      f->SetFilterData(filter);
      // A sleeping body would otherwise not take up contacts that the new layer allows.
      f->GetBody()->SetAwake(true);
    }
  }
}

}  // namespace eng
