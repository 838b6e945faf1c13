// Ray casts and overlap queries, which know layers and triggers.
#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/fixture_owner.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace eng {

namespace {
// First hit on a layer of the mask: Box2D's ray cast knows neither masks nor triggers.
class FirstHitCallback : public b2RayCastCallback {
 public:
  FirstHitCallback(LayerMask mask, bool triggers) : mask_(mask), triggers_(triggers) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    // Returning -1 makes Box2D pass over this fixture and leave the ray at its present length, so
    // a filtered fixture never shortens the ray in front of one that counts.
    if ((!triggers_ && fixture->IsSensor()) || !mask_.Contains(LayerOf(fixture))) return -1.0f;
    hit = fixture;
    this->point = point;
    this->normal = normal;
    this->fraction = fraction;
    // The returned fraction clips the ray here, so later reports can only be nearer and the last
    // one stored is the closest: a hit at 0.6 followed by one at 0.3 ends as 0.3.
    return fraction;
  }
  b2Fixture* hit = nullptr;
  b2Vec2 point;
  b2Vec2 normal;
  // The whole ray, so that Raycast can go on from this value even when the tree gave no hit.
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
  bool ReportFixture(b2Fixture* fixture) override { return Report(fixture, fixture->GetBody()->GetTransform()); }
  // `at` is where the fixture's body is.
  bool Report(b2Fixture* fixture, const b2Transform& at) {
    if ((!triggers_ && fixture->IsSensor()) || !mask_.Contains(LayerOf(fixture))) return true;
    Collider2D* c = ColliderOf(fixture);
    // Several fixtures of one collider, or several children of one chain, may each be reported;
    // the collider is kept once.
    if (std::find(out_.begin(), out_.end(), c) != out_.end()) return true;
    const b2Shape* shape = fixture->GetShape();
    for (int32 child = 0; child < shape->GetChildCount(); ++child) {
      if (b2TestOverlap(&circle_, 0, shape, child, xf_, at)) {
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
}  // namespace

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                   QueryTriggers triggers) {
  RaycastHit2D hit;
  float length = direction.Length();
  // Written as negated comparisons so that NaN is refused too. A zero direction would divide by
  // zero below; such input gives the empty hit.
  if (!(length > 0.0f) || !(distance > 0.0f) || !std::isfinite(distance)) return hit;
  SyncStructure();
  // The direction need not be a unit vector: (3, 4) with distance 10 has length 5, is scaled by 2
  // and ends (6, 8) from the origin.
  Vec2 end = origin + direction * (distance / length);
  const bool countTriggers = CountsTriggers(triggers);
  FirstHitCallback cb(mask, countTriggers);
  world_->RayCast(&cb, {origin.x, origin.y}, {end.x, end.y});
  if (countTriggers) {
    // Queried trigger bodies are not in Box2D's tree.
    b2RayCastInput in{{origin.x, origin.y}, {end.x, end.y}, cb.fraction};
    for (const QueriedShape& q : queriedShapes_) {
      b2RayCastOutput out;
      if (!q.fixture->GetShape()->RayCast(&out, in, QueriedTransform(*q.body), q.child)) continue;
      const float kept =
          cb.ReportFixture(q.fixture, in.p1 + out.fraction * (in.p2 - in.p1), out.normal, out.fraction);
      // A shape refused by the mask gives -1 and must not clip the ray. Only maxFraction shrinks
      // while p2 stays, so fractions remain parts of the full distance.
      if (kept >= 0.0f) in.maxFraction = kept;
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
  for (const QueriedShape& q : queriedShapes_) {
    // Report walks all children of the fixture itself, so the entry for child 0 stands for the
    // whole fixture.
    if (q.child == 0) cb.Report(q.fixture, QueriedTransform(*q.body));
  }
  // The tree reports in no useful order; sorting by serial makes the result repeatable and decides
  // who is kept when room is short. With five found and room for three, the three lowest serials
  // are written and 3 is returned.
  std::sort(overlapScratch_.begin(), overlapScratch_.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->serial() < b->serial(); });
  std::size_t n = std::min(overlapScratch_.size(), results.size());
  for (std::size_t k = 0; k < n; ++k) results[k] = overlapScratch_[k];
  return static_cast<int>(n);
}

}  // namespace eng
