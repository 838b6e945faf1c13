// Trigger contacts, found by Box2D or by queries of the engine's own, and their notices.
#include <algorithm>
#include <array>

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

// Puts keys in order of (first, second), equal keys in the order they came, without most of the
// mispredicted branches of a comparison sort (which cost a frame with a thousand touching bullets
// more than their queries): stable passes over `first` a byte at a time, then each run of one
// `first` by `second` (runs are short: a collider touches few others at once).
constexpr std::uint32_t kOnePassFirsts = 4096;

template <class Key>
void SortKeys(std::vector<Key>& keys, std::vector<Key>& scratch, std::uint32_t maxFirst) {
  const std::size_t n = keys.size();
  scratch.resize(n);
  if (maxFirst < kOnePassFirsts) {
    // Few serials below the largest (a scene's first colliders): one counting pass does it.
    std::array<std::uint32_t, kOnePassFirsts + 1> start;
    std::fill_n(start.begin(), maxFirst + 2, 0u);
    for (const Key& k : keys) ++start[k.first + 1];
    for (std::size_t d = 0; d <= maxFirst; ++d) start[d + 1] += start[d];
    for (const Key& k : keys) scratch[start[k.first]++] = k;
    keys.swap(scratch);
  }
  for (int shift = 0; maxFirst >= kOnePassFirsts && shift < 32 && (maxFirst >> shift) != 0; shift += 8) {
    std::array<std::uint32_t, 257> start{};
    for (const Key& k : keys) ++start[((k.first >> shift) & 0xFFu) + 1];
    for (std::size_t d = 0; d < 256; ++d) start[d + 1] += start[d];
    for (const Key& k : keys) scratch[start[(k.first >> shift) & 0xFFu]++] = k;
    keys.swap(scratch);
  }
  for (std::size_t i = 0; i < n;) {
    std::size_t j = i + 1;
    while (j < n && keys[j].first == keys[i].first) ++j;
    if (j - i > 16) {
      // A large zone's run; equal keys keep their order by index.
      std::sort(keys.begin() + static_cast<std::ptrdiff_t>(i), keys.begin() + static_cast<std::ptrdiff_t>(j),
                [](const Key& x, const Key& y) { return x.second != y.second ? x.second < y.second : x.index < y.index; });
      i = j;
      continue;
    }
    for (std::size_t k = i + 1; k < j; ++k) {
      Key key = keys[k];
      std::size_t m = k;
      for (; m > i && key.second < keys[m - 1].second; --m) keys[m] = keys[m - 1];
      keys[m] = key;
    }
    i = j;
  }
}
constexpr std::uint32_t kTriggerHooks = kHookTriggerEnter | kHookTriggerStay | kHookTriggerExit;
constexpr std::uint32_t kAllStarted = 1u << 31;

// The notices whose delivery to the object would do nothing: none of its components takes them,
// and none is waiting for its start step (a notice starts it); with kAllStarted when that holds.
std::uint32_t QuietNotices(const GameObject& object) {
  std::uint32_t quiet = kTriggerHooks | kAllStarted;
  for (const auto& c : object.components()) {
    if (!c->started()) return 0;
    for (HookBits hook : {kHookTriggerEnter, kHookTriggerStay, kHookTriggerExit}) {
      if (c->Overrides(hook)) quiet &= ~static_cast<std::uint32_t>(hook);
    }
  }
  return quiet;
}

// The first component of the object that takes a trigger notice, and the notices that it alone takes.
Component* SoleTaker(const GameObject& object, std::uint32_t& notices) {
  Component* taker = nullptr;
  notices = 0;
  for (const auto& c : object.components()) {
    for (HookBits hook : {kHookTriggerEnter, kHookTriggerStay, kHookTriggerExit}) {
      if (!c->Overrides(hook)) continue;
      if (taker == nullptr) taker = c.get();
      if (taker == c.get()) {
        notices |= hook;
      } else {
        notices &= ~static_cast<std::uint32_t>(hook);
      }
    }
  }
  return taker;
}
}  // namespace

HookBits PhysicsWorld::HookOf(Notice notice) {
  switch (notice) {
    case Notice::Enter: return kHookTriggerEnter;
    case Notice::Stay: return kHookTriggerStay;
    case Notice::Exit: return kHookTriggerExit;
  }
  return kHookTriggerExit;
}

// What one fixture of a queried trigger body overlaps, as Box2D would judge a sensor contact.
class TriggerQuery : public b2QueryCallback {
 public:
  // `xf` is the queried body's (the engine keeps it, see StepQueriedBodies); `shape` is its
  // fixture's, or a copy.
  TriggerQuery(PhysicsWorld& world, Collider2D* collider, int layer, const b2Shape* shape, int32 child,
               const b2Transform& xf)
      : world_(world), collider_(collider), shape_(shape), xf_(xf), child_(child), layer_(layer) {}
  bool ReportFixture(b2Fixture* other) override {
    // The queried body is parked, never in the tree, so no candidate is its own.
    if (!world_.LayersMeet(layer_, LayerOf(other))) return true;
    const b2Shape* shape = other->GetShape();
    // Only a chain has more than one child; asking costs a virtual call per candidate.
    const int32 children = shape->GetType() == b2Shape::e_chain ? shape->GetChildCount() : 1;
    for (int32 child = 0; child < children; ++child) {
      if (b2TestOverlap(shape_, child_, shape, child, xf_, other->GetBody()->GetTransform())) {
        world_.AddPair(collider_, ColliderOf(other));
        break;
      }
    }
    return true;
  }

 private:
  PhysicsWorld& world_;
  Collider2D* collider_;
  const b2Shape* shape_;
  b2Transform xf_;
  int32 child_;
  int layer_;
};

void PhysicsWorld::CollectTriggerPairs() {
  pairsAttachments_ = attachments_;
  for (b2Contact* contact = world_->GetContactList(); contact != nullptr; contact = contact->GetNext()) {
    if (!contact->IsTouching()) continue;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor()) continue;
    AddPair(ColliderOf(fa), ColliderOf(fb));
  }
  SortPairs();
}

void PhysicsWorld::SortPairs() {
  if (current_.size() < 2) return;
  std::uint64_t maxFirst = 0;
  std::uint64_t maxSecond = 0;
  for (const TriggerPair& p : current_) {
    maxFirst = std::max(maxFirst, p.first);
    maxSecond = std::max(maxSecond, p.second);
  }
  // Colliders made of several fixtures touch as one: equal keys are kept once.
  auto same = [](const TriggerPair& x, const TriggerPair& y) { return SameKey(x.first, x.second, y.first, y.second); };
  if (maxSecond > UINT32_MAX) {
    // Past four thousand million components: no short keys, the slow way.
    std::stable_sort(current_.begin(), current_.end(), [](const TriggerPair& x, const TriggerPair& y) {
      return KeyLess(x.first, x.second, y.first, y.second);
    });
    current_.erase(std::unique(current_.begin(), current_.end(), same), current_.end());
    return;
  }
  // The pairs are large; sorting short keys and moving each pair once is the cheaper half.
  sortKeys_.clear();
  for (std::size_t i = 0; i < current_.size(); ++i) {
    const TriggerPair& p = current_[i];
    sortKeys_.push_back(
        {static_cast<std::uint32_t>(p.first), static_cast<std::uint32_t>(p.second), static_cast<std::uint32_t>(i)});
  }
  SortKeys(sortKeys_, sortKeyScratch_, static_cast<std::uint32_t>(maxFirst));
  sortScratch_.clear();
  for (const PairKey& k : sortKeys_) {
    const TriggerPair& p = current_[k.index];
    if (sortScratch_.empty() || !same(sortScratch_.back(), p)) sortScratch_.push_back(p);
  }
  current_.swap(sortScratch_);
}

void PhysicsWorld::AddPair(Collider2D* a, Collider2D* b) {
  if (a == b || a->markedForDestruction() || b->markedForDestruction()) return;
  if (a->serial() > b->serial()) std::swap(a, b);
  current_.push_back({a->serial(), b->serial(), a, b});
  // What the notices will read and the queries do not, fetched while the queries go on.
  for (const Collider2D* c : {a, b}) {
    if (const HandleSlot* taker = c->taker_.handleSlot()) __builtin_prefetch(taker);
  }
}

void PhysicsWorld::QueryShape(const QueriedShape& q, const b2Transform& xf) {
  b2AABB box;
  if (q.circle) {
    // A bullet's circle, from the copy kept in the list, as b2CircleShape::ComputeAABB has it.
    b2CircleShape circle;
    circle.m_p.Set(q.center.x, q.center.y);
    circle.m_radius = q.radius;
    const b2Vec2 p = xf.p + b2Mul(xf.q, circle.m_p);
    box.lowerBound.Set(p.x - circle.m_radius, p.y - circle.m_radius);
    box.upperBound.Set(p.x + circle.m_radius, p.y + circle.m_radius);
    TriggerQuery query(*this, q.collider, q.layer, &circle, q.child, xf);
    world_->QueryAABB(&query, box);
    return;
  }
  const b2Shape* shape = q.fixture->GetShape();
  shape->ComputeAABB(&box, xf, q.child);
  TriggerQuery query(*this, q.collider, q.layer, shape, q.child, xf);
  world_->QueryAABB(&query, box);
}

void PhysicsWorld::DeliverTriggerNotices(const Engine& engine) {
  // Both lists are sorted by serials: one merge gives every pair's notice in a fixed order.
  // Only a delivery can make or attach anything, so the epoch is looked at again only after one.
  std::uint32_t epoch = QuietEpoch(engine);
  auto deliver = [&](TriggerPair& p, Notice notice) {
    const HookBits hook = HookOf(notice);
    if (p.quietEpoch == epoch && QuietFor(p.quietA, hook) && QuietFor(p.quietB, hook)) return;
    DeliverPair(p, notice, engine);
    epoch = QuietEpoch(engine);
  };
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < previous_.size() || j < current_.size()) {
    bool takePrevious = j == current_.size() ||
                        (i < previous_.size() && KeyLess(previous_[i].first, previous_[i].second, current_[j].first,
                                                         current_[j].second));
    if (takePrevious) {
      deliver(previous_[i++], Notice::Exit);
      continue;
    }
    TriggerPair& p = current_[j++];
    bool stays = i < previous_.size() && SameKey(previous_[i].first, previous_[i].second, p.first, p.second);
    if (stays) {
      const TriggerPair& before = previous_[i++];
      p.quietA = before.quietA;
      p.quietB = before.quietB;
      p.quietEpoch = before.quietEpoch;
    }
    deliver(p, stays ? Notice::Stay : Notice::Enter);
  }
  std::swap(previous_, current_);
  current_.clear();
}

std::uint32_t PhysicsWorld::QuietEpoch(const Engine& engine) {
  if (engine.creations() != epochCreations_ || attachments_ != epochAttachments_) {
    epochCreations_ = engine.creations();
    epochAttachments_ = attachments_;
    ++quietEpoch_;
  }
  return quietEpoch_;
}

void PhysicsWorld::DeliverPair(TriggerPair& pair, Notice notice, const Engine& engine) {
  Deliver(pair.a, pair.b, notice, engine, attachments_ == pairsAttachments_);
  Deliver(pair.b, pair.a, notice, engine, attachments_ == pairsAttachments_);
  if (pair.a == nullptr || pair.b == nullptr) return;
  // What Deliver keeps on each collider, if it still holds.
  auto known = [&engine](const Collider2D* c) { return KeptHolds(*c, engine) ? c->quietNotices_ : 0u; };
  pair.quietEpoch = QuietEpoch(engine);
  pair.quietA = known(pair.a);
  pair.quietB = known(pair.b);
}

bool PhysicsWorld::KeptHolds(const Collider2D& c, const Engine& engine) {
  return c.quietAt_ == engine.creations() && c.quietBody_ == c.attachedRigidbody();
}

bool PhysicsWorld::QuietFor(std::uint32_t quiet, HookBits hook) {
  return (quiet & kAllStarted) != 0 && (quiet & hook) != 0;
}

inline void PhysicsWorld::Deliver(Collider2D* self, Collider2D* other, Notice notice, const Engine& engine,
                                  bool pairsIn) {
  if (self == nullptr || other == nullptr) return;
  const HookBits hook = HookOf(notice);
  const bool known = KeptHolds(*self, engine) && (self->quietNotices_ & kAllStarted) != 0;
  if (known && (self->quietNotices_ & hook) != 0) return;
  // Enter and stay only while both are still in; an exit reaches whoever is still there.
  if (notice != Notice::Exit && !pairsIn && (!self->inSimulation() || !other->inSimulation())) return;
  if (!known || (self->takerNotices_ & hook) == 0) {
    DeliverFrom(*self, *other, notice, engine, known, 0);
    return;
  }
  // Its being active and not going means its object is too; every other component would let the
  // notice pass, so this is the walk's whole work while nothing new is made.
  Component* taker = self->taker_.get();
  if (taker == nullptr || !taker->isActiveAndEnabled() || taker->markedForDestruction()) return;
  Notify(*taker, *other, notice);
  if (KeptHolds(*self, engine)) return;
  // Past the taker, the walk over the object's components goes on from here.
  const auto& components = self->gameObject().components();
  std::size_t from = 0;
  while (components[from].get() != taker) ++from;
  DeliverFrom(*self, *other, notice, engine, known, from + 1);
}

void PhysicsWorld::DeliverFrom(Collider2D& self, Collider2D& other, Notice notice, const Engine& engine, bool known,
                               std::size_t from) {
  GameObject& o = self.gameObject();
  if (from == 0 && (o.markedForDestruction() || !o.activeInHierarchy())) return;
  DeliverTo(o, other, notice, from);
  Rigidbody2D* rb = self.attachedRigidbody();
  if (rb != nullptr && &rb->gameObject() != &o && rb->gameObject().activeInHierarchy()) {
    DeliverTo(rb->gameObject(), other, notice);
  }
  // What was just delivered may have added components, started some or moved the collider.
  if (known && KeptHolds(self, engine)) return;
  rb = self.attachedRigidbody();
  std::uint32_t quiet = QuietNotices(o);
  std::uint32_t takerNotices = 0;
  Component* taker = nullptr;
  if (rb != nullptr && &rb->gameObject() != &o) {
    quiet &= QuietNotices(rb->gameObject());
  } else {
    taker = SoleTaker(o, takerNotices);
  }
  self.quietAt_ = engine.creations();
  self.quietBody_ = rb;
  self.quietNotices_ = quiet;
  self.takerNotices_ = takerNotices;
  self.taker_ = Ref<Component>(taker);
}

void PhysicsWorld::DeliverTo(GameObject& object, Collider2D& other, Notice notice, std::size_t from) {
  const HookBits hook = HookOf(notice);
  // Index loop: a callback may add components.
  for (std::size_t k = from; k < object.components().size(); ++k) {
    Component* c = object.components()[k].get();
    if (!c->isActiveAndEnabled() || c->markedForDestruction()) continue;
    // Every component of the object is started by a notice, whether it takes notices or not.
    if (!c->started()) {
      c->EnsureStarted();
      if (!c->isActiveAndEnabled() || c->markedForDestruction()) continue;
    }
    if (c->Overrides(hook)) Notify(*c, other, notice);
  }
}

void PhysicsWorld::Notify(Component& c, Collider2D& other, Notice notice) {
  switch (notice) {
    case Notice::Enter: c.OnTriggerEnter2D(other); break;
    case Notice::Stay: c.OnTriggerStay2D(other); break;
    case Notice::Exit: c.OnTriggerExit2D(other); break;
  }
}

}  // namespace eng
