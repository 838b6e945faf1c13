// Trigger contacts, found by Box2D or by queries of the engine's own, and their notices.
#include <algorithm>

#include <box2d/box2d.h>

#include "engine/core/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/fixture_owner.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace eng {

namespace {
bool SameKey(std::uint64_t a1, std::uint64_t a2, std::uint64_t b1, std::uint64_t b2) { return a1 == b1 && a2 == b2; }
bool KeyLess(std::uint64_t a1, std::uint64_t a2, std::uint64_t b1, std::uint64_t b2) {
  return a1 != b1 ? a1 < b1 : a2 < b2;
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

}  // namespace eng
