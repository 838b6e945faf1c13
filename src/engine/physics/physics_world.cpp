#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include <box2d/box2d.h>

#include "engine/core/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_context.h"

namespace eng {

namespace {
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
int LayerOf(const b2Fixture* f) { return f->GetFilterData().categoryBits; }

template <class T>
void EraseValue(std::vector<T*>& v, T* value) {
  auto it = std::find(v.begin(), v.end(), value);
  if (it != v.end()) v.erase(it);
}

// First hit on a layer of the mask: Box2D's ray cast knows neither masks nor triggers.
class FirstHitCallback : public b2RayCastCallback {
 public:
  FirstHitCallback(LayerMask mask, bool triggers) : mask_(mask), triggers_(triggers) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    if ((!triggers_ && fixture->IsSensor()) || !mask_.Contains(LayerOf(fixture))) return -1.0f;
    hit = fixture;
    this->point = point;
    this->normal = normal;
    this->fraction = fraction;
    return fraction;
  }
  b2Fixture* hit = nullptr;
  b2Vec2 point;
  b2Vec2 normal;
  float fraction = 1.0f;

 private:
  LayerMask mask_;
  bool triggers_;
};

// Broad-phase boxes only touch; each candidate is confirmed against the circle.
class CircleOverlapCallback : public b2QueryCallback {
 public:
  CircleOverlapCallback(Vec2 center, float radius, LayerMask mask, bool triggers, std::vector<Collider2D*>& out)
      : mask_(mask), triggers_(triggers), out_(out) {
    circle_.m_p = {center.x, center.y};
    circle_.m_radius = radius;
    xf_.SetIdentity();
  }
  bool ReportFixture(b2Fixture* fixture) override {
    if ((!triggers_ && fixture->IsSensor()) || !mask_.Contains(LayerOf(fixture))) return true;
    Collider2D* c = ColliderOf(fixture);
    if (std::find(out_.begin(), out_.end(), c) != out_.end()) return true;
    const b2Shape* shape = fixture->GetShape();
    for (int32 child = 0; child < shape->GetChildCount(); ++child) {
      if (b2TestOverlap(&circle_, 0, shape, child, xf_, fixture->GetBody()->GetTransform())) {
        out_.push_back(c);
        break;
      }
    }
    return true;
  }

 private:
  b2CircleShape circle_;
  b2Transform xf_;
  LayerMask mask_;
  bool triggers_;
  std::vector<Collider2D*>& out_;
};

bool SameKey(std::uint64_t a1, std::uint64_t a2, std::uint64_t b1, std::uint64_t b2) { return a1 == b1 && a2 == b2; }
bool KeyLess(std::uint64_t a1, std::uint64_t a2, std::uint64_t b1, std::uint64_t b2) {
  return a1 != b1 ? a1 < b1 : a2 < b2;
}

// Moves the body to where the game put its object, if that changed since they were last in step.
void FollowObject(b2Body& body, const GameObject& o, Vec2& lastPosition, float& lastRotation) {
  Vec2 p = o.position().xy();
  float r = o.rotation();
  if (p == lastPosition && r == lastRotation) return;
  body.SetTransform({p.x, p.y}, r * kDegToRad);
  // A body moved while asleep would make no new contacts.
  body.SetAwake(true);
  lastPosition = p;
  lastRotation = r;
}

Rigidbody2D* BodyFor(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    auto* rb = o->GetComponent<Rigidbody2D>();
    if (rb != nullptr && rb->isActiveAndEnabled() && rb->inSimulation()) return rb;
  }
  return nullptr;
}
}  // namespace

// What one fixture of a queried trigger body overlaps, as Box2D would judge a sensor contact.
class TriggerQuery : public b2QueryCallback {
 public:
  TriggerQuery(PhysicsWorld& world, b2Fixture* fixture, int32 child)
      : world_(world), fixture_(fixture), child_(child) {}
  bool ReportFixture(b2Fixture* other) override {
    if (other->GetBody() == fixture_->GetBody()) return true;
    if (!world_.LayersMeet(LayerOf(fixture_), LayerOf(other))) return true;
    const b2Shape* shape = other->GetShape();
    for (int32 child = 0; child < shape->GetChildCount(); ++child) {
      if (b2TestOverlap(fixture_->GetShape(), child_, shape, child, fixture_->GetBody()->GetTransform(),
                        other->GetBody()->GetTransform())) {
        world_.AddPair(ColliderOf(fixture_), ColliderOf(other));
        break;
      }
    }
    return true;
  }

 private:
  PhysicsWorld& world_;
  b2Fixture* fixture_;
  int32 child_;
};

// The layer matrix decides which fixtures may touch; a fixture's filter category holds its layer.
class LayerContactFilter : public b2ContactFilter {
 public:
  explicit LayerContactFilter(const PhysicsSettings& settings) : settings_(settings) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return settings_.Meets(LayerOf(a), LayerOf(b)); }

 private:
  const PhysicsSettings& settings_;
};

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : settings_(settings),
      world_(std::make_unique<b2World>(b2Vec2{settings.gravity.x, settings.gravity.y})),
      filter_(std::make_unique<LayerContactFilter>(settings_)) {
  world_->SetContactFilter(filter_.get());
  bodies_.reserve(1024);
  staticColliders_.reserve(1024);
  dirtyBodies_.reserve(256);
  dirtyColliders_.reserve(512);
  massDirty_.reserve(256);
  previous_.reserve(4096);
  current_.reserve(4096);
  overlapScratch_.reserve(256);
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

// ---- Components coming and going -------------------------------------------------------------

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

void PhysicsWorld::Leave(Collider2D& collider, bool destroyed) {
  assert(!world_->IsLocked());
  Detach(collider);
  if (!destroyed) return;
  if (collider.dirty_) EraseValue(dirtyColliders_, &collider);
  collider.dirty_ = false;
  for (auto* list : {&previous_, &current_}) {
    for (TriggerPair& p : *list) {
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
      Collider2D* c = body.colliders_.back();
      Detach(*c);
      MarkDirty(*c);
    }
    if (body.inWorld_) {
      if (!body.overlapsByQuery_) {
        b2Vec2 v = body.body_->GetLinearVelocity();
        body.velocity_ = {v.x, v.y};
      }
      body.body_->SetEnabled(false);
      body.inWorld_ = false;
      body.overlapsByQuery_ = false;
      EraseValue(bodies_, &body);
    }
    if (destroyed) {
      world_->DestroyBody(body.body_);
      body.body_ = nullptr;
    }
  }
  if (destroyed) {
    if (body.dirty_) EraseValue(dirtyBodies_, &body);
    if (body.massDirty_) EraseValue(massDirty_, &body);
    body.dirty_ = false;
    body.massDirty_ = false;
  }
}

void PhysicsWorld::Detach(Collider2D& c) {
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

void PhysicsWorld::MarkCollidersBelow(GameObject& root) {
  for (const auto& comp : root.components()) {
    if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c != nullptr && c->isActiveAndEnabled()) MarkDirty(*c);
  }
  for (GameObject* child : root.children()) MarkCollidersBelow(*child);
}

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
    if (rb->inSimulation()) ApplyMass(*rb);
  }
  massDirty_.clear();
}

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
    rb.body_->SetTransform({p.x, p.y}, r * kDegToRad);
    rb.body_->SetEnabled(true);
  }
  if (entering) {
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
  ShapeContext shapes(c, *body, *bodyObject);
  c.BuildShapes(shapes);
  c.builtScale_ = scale;
  c.attached_ = rb;
  if (rb != nullptr) {
    rb->colliders_.push_back(&c);
    if (!rb->massDirty_) {
      rb->massDirty_ = true;
      massDirty_.push_back(rb);
    }
  }
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
  b2Body& body = *rb.body_;
  bool triggersOnly = !rb.colliders_.empty() && std::all_of(rb.colliders_.begin(), rb.colliders_.end(),
                                                            [](const Collider2D* c) { return c->isTrigger; });
  // Box2D lets no kinematic body meet a static or kinematic one, so a static body made only of
  // triggers (a zone) runs as a weightless dynamic body: triggers push nothing, nothing pushes them.
  b2BodyType type = b2_dynamicBody;
  float gravityScale = rb.gravityScale;
  if (rb.bodyType != BodyType::Dynamic) {
    gravityScale = 0.0f;
    if (!triggersOnly) type = rb.bodyType == BodyType::Static ? b2_staticBody : b2_kinematicBody;
  }
  // Swarms of small kinematic triggers would each be an island and a set of contacts in Box2D;
  // the engine moves them and finds their overlaps itself (CollectQueriedPairs).
  bool queried = triggersOnly && rb.bodyType == BodyType::Kinematic;
  if (queried != rb.overlapsByQuery_) {
    if (queried) {
      b2Vec2 v = body.GetLinearVelocity();
      rb.velocity_ = {v.x, v.y};
    }
    rb.overlapsByQuery_ = queried;
    body.SetEnabled(!queried);
    if (!queried) body.SetLinearVelocity({rb.velocity_.x, rb.velocity_.y});
  }
  if (queried) return;
  if (body.GetType() != type) body.SetType(type);
  body.SetGravityScale(gravityScale);
  body.SetFixedRotation(rb.fixedRotation);  // resets the mass data, so before the mass below
  if (type != b2_dynamicBody) return;
  body.ResetMassData();
  b2MassData md;
  body.GetMassData(&md);
  if (rb.mass > 0.0f) {
    if (md.mass > 0.0f) md.I *= rb.mass / md.mass;
    md.mass = rb.mass;
    body.SetMassData(&md);
  }
}

// ---- The step --------------------------------------------------------------------------------

void PhysicsWorld::SimulatePhysics(Engine&, float dt) {
  // A collider whose object was scaled (turned round) is rebuilt for its new outline.
  for (Rigidbody2D* rb : bodies_) {
    for (Collider2D* c : rb->colliders_) {
      if (c->gameObject().lossyScale() != c->builtScale_) MarkDirty(*c);
    }
  }
  for (Collider2D* c : staticColliders_) {
    if (c->gameObject().lossyScale() != c->builtScale_) MarkDirty(*c);
  }
  SyncStructure();
  PushTransforms();
  world_->Step(dt, settings_.velocityIterations, settings_.positionIterations);
  MoveQueriedBodies(dt);
  PullTransforms();
  CollectTriggerPairs();
  DeliverTriggerNotices();
}

void PhysicsWorld::PushTransforms() {
  for (Rigidbody2D* rb : bodies_) FollowObject(*rb->body_, rb->gameObject(), rb->lastPosition_, rb->lastRotation_);
  for (Collider2D* c : staticColliders_) {
    FollowObject(*c->ownBody_, c->gameObject(), c->lastPosition_, c->lastRotation_);
  }
}

void PhysicsWorld::MoveQueriedBodies(float dt) {
  for (Rigidbody2D* rb : bodies_) {
    if (!rb->overlapsByQuery_) continue;
    b2Body& body = *rb->body_;
    b2Vec2 p = body.GetPosition() + dt * b2Vec2{rb->velocity_.x, rb->velocity_.y};
    body.SetTransform(p, body.GetAngle());
  }
}

void PhysicsWorld::PullTransforms() {
  for (Rigidbody2D* rb : bodies_) {
    const b2Body& body = *rb->body_;
    if (rb->bodyType == BodyType::Static || (!rb->overlapsByQuery_ && !body.IsAwake())) continue;
    GameObject& o = rb->gameObject();
    b2Vec2 p = body.GetPosition();
    o.SetPosition({p.x, p.y, o.position().z});
    if (!rb->fixedRotation) {
      float parentRotation = o.parent() != nullptr ? o.parent()->rotation() : 0.0f;
      o.localRotation = body.GetAngle() * kRadToDeg - parentRotation;
    }
    // What the transform reads back, so rounding in SetPosition is not taken for a move.
    rb->lastPosition_ = o.position().xy();
    rb->lastRotation_ = o.rotation();
  }
}

void PhysicsWorld::CollectTriggerPairs() {
  current_.clear();
  for (b2Contact* contact = world_->GetContactList(); contact != nullptr; contact = contact->GetNext()) {
    if (!contact->IsTouching()) continue;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor()) continue;
    AddPair(ColliderOf(fa), ColliderOf(fb));
  }
  CollectQueriedPairs();
  std::sort(current_.begin(), current_.end(), [](const TriggerPair& x, const TriggerPair& y) {
    return KeyLess(x.first, x.second, y.first, y.second);
  });
  // Colliders made of several fixtures touch as one.
  auto end = std::unique(current_.begin(), current_.end(), [](const TriggerPair& x, const TriggerPair& y) {
    return SameKey(x.first, x.second, y.first, y.second);
  });
  current_.erase(end, current_.end());
}

void PhysicsWorld::AddPair(Collider2D* a, Collider2D* b) {
  if (a == b || a->markedForDestruction() || b->markedForDestruction()) return;
  if (a->serial() > b->serial()) std::swap(a, b);
  current_.push_back({a->serial(), b->serial(), a, b});
}

void PhysicsWorld::CollectQueriedPairs() {
  for (Rigidbody2D* rb : bodies_) {
    if (!rb->overlapsByQuery_) continue;
    const b2Transform& xf = rb->body_->GetTransform();
    for (Collider2D* c : rb->colliders_) {
      for (b2Fixture* f : c->fixtures_) {
        const b2Shape* shape = f->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
          b2AABB box;
          shape->ComputeAABB(&box, xf, child);
          TriggerQuery query(*this, f, child);
          world_->QueryAABB(&query, box);
        }
      }
    }
  }
}

void PhysicsWorld::DeliverTriggerNotices() {
  // Both lists are sorted by serials: one merge gives every pair's notice in a fixed order.
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < previous_.size() || j < current_.size()) {
    bool takePrevious = j == current_.size() ||
                        (i < previous_.size() && KeyLess(previous_[i].first, previous_[i].second, current_[j].first,
                                                         current_[j].second));
    if (takePrevious) {
      TriggerPair& p = previous_[i++];
      Deliver(p.a, p.b, Notice::Exit);
      Deliver(p.b, p.a, Notice::Exit);
      continue;
    }
    TriggerPair& p = current_[j++];
    bool stays = i < previous_.size() && SameKey(previous_[i].first, previous_[i].second, p.first, p.second);
    if (stays) ++i;
    Notice notice = stays ? Notice::Stay : Notice::Enter;
    Deliver(p.a, p.b, notice);
    Deliver(p.b, p.a, notice);
  }
  std::swap(previous_, current_);
  current_.clear();
}

void PhysicsWorld::Deliver(Collider2D* self, Collider2D* other, Notice notice) {
  if (self == nullptr || other == nullptr) return;
  // Enter and stay only while both are still in; an exit reaches whoever is still there.
  if (notice != Notice::Exit && (!self->inSimulation() || !other->inSimulation())) return;
  GameObject& o = self->gameObject();
  if (o.markedForDestruction() || !o.activeInHierarchy()) return;
  DeliverTo(o, *other, notice);
  Rigidbody2D* rb = self->attachedRigidbody();
  if (rb != nullptr && &rb->gameObject() != &o && rb->gameObject().activeInHierarchy()) {
    DeliverTo(rb->gameObject(), *other, notice);
  }
}

void PhysicsWorld::DeliverTo(GameObject& object, Collider2D& other, Notice notice) {
  // Index loop: a callback may add components.
  for (std::size_t k = 0; k < object.components().size(); ++k) {
    Component* c = object.components()[k].get();
    if (!c->isActiveAndEnabled() || c->markedForDestruction()) continue;
    c->EnsureStarted();
    if (!c->isActiveAndEnabled() || c->markedForDestruction()) continue;
    switch (notice) {
      case Notice::Enter: c->OnTriggerEnter2D(other); break;
      case Notice::Stay: c->OnTriggerStay2D(other); break;
      case Notice::Exit: c->OnTriggerExit2D(other); break;
    }
  }
}

void PhysicsWorld::OnLayerChanged(GameObject& object) {
  for (const auto& comp : object.components()) {
    auto* c = dynamic_cast<Collider2D*>(comp.get());
    if (c == nullptr) continue;
    for (b2Fixture* f : c->fixtures_) {
      b2Filter filter = f->GetFilterData();
      filter.categoryBits = static_cast<std::uint16_t>(object.layer());
      f->SetFilterData(filter);
      f->GetBody()->SetAwake(true);
    }
  }
}

// ---- Queries ---------------------------------------------------------------------------------

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                   QueryTriggers triggers) {
  RaycastHit2D hit;
  float length = direction.Length();
  if (!(length > 0.0f) || !(distance > 0.0f) || !std::isfinite(distance)) return hit;
  SyncStructure();
  Vec2 end = origin + direction * (distance / length);
  const bool countTriggers = CountsTriggers(triggers);
  FirstHitCallback cb(mask, countTriggers);
  world_->RayCast(&cb, {origin.x, origin.y}, {end.x, end.y});
  if (countTriggers) {
    // Queried trigger bodies are not in Box2D's tree.
    b2RayCastInput in{{origin.x, origin.y}, {end.x, end.y}, cb.fraction};
    for (Rigidbody2D* rb : bodies_) {
      if (!rb->overlapsByQuery_) continue;
      for (Collider2D* c : rb->colliders_) {
        for (b2Fixture* f : c->fixtures_) {
          for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2RayCastOutput out;
            if (!f->RayCast(&out, in, child)) continue;
            const float kept = cb.ReportFixture(f, in.p1 + out.fraction * (in.p2 - in.p1), out.normal, out.fraction);
            if (kept >= 0.0f) in.maxFraction = kept;
          }
        }
      }
    }
  }
  if (cb.hit == nullptr) return hit;
  hit.collider = ColliderOf(cb.hit);
  hit.point = {cb.point.x, cb.point.y};
  hit.normal = {cb.normal.x, cb.normal.y};
  hit.fraction = cb.fraction;
  hit.distance = cb.fraction * distance;
  return hit;
}

int PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask, std::span<Ref<Collider2D>> results,
                                QueryTriggers triggers) {
  if (!(radius > 0.0f)) return 0;
  SyncStructure();
  overlapScratch_.clear();
  CircleOverlapCallback cb(center, radius, mask, CountsTriggers(triggers), overlapScratch_);
  b2AABB box;
  box.lowerBound = {center.x - radius, center.y - radius};
  box.upperBound = {center.x + radius, center.y + radius};
  world_->QueryAABB(&cb, box);
  // Queried trigger bodies are not in Box2D's tree.
  for (Rigidbody2D* rb : bodies_) {
    if (!rb->overlapsByQuery_) continue;
    for (Collider2D* c : rb->colliders_) {
      for (b2Fixture* f : c->fixtures_) cb.ReportFixture(f);
    }
  }
  std::sort(overlapScratch_.begin(), overlapScratch_.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->serial() < b->serial(); });
  std::size_t n = std::min(overlapScratch_.size(), results.size());
  for (std::size_t k = 0; k < n; ++k) results[k] = overlapScratch_[k];
  return static_cast<int>(n);
}

}  // namespace eng
