#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/subsystem.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/raycast_hit_2d.h"

class b2World;
class b2Body;
class b2Fixture;
struct b2Transform;

namespace eng {

// Whether a query counts trigger colliders: as the project's "queriesHitTriggers" says, or as the
// caller means.
enum class QueryTriggers { ProjectDefault, Count, Ignore };

class Collider2D;
class GameObject;
class LayerContactFilter;
class Rigidbody2D;

// The 2D simulation (Box2D) as an engine subsystem. Each physics step: bodies follow transforms
// the game moved, the world steps, dynamic and kinematic bodies write their transforms back, then
// trigger notices go out: enter, stay (every step while overlapping), exit, in the order of the
// colliders' creation serials, to the components of both colliders' objects.
class PhysicsWorld : public Subsystem {
 public:
  explicit PhysicsWorld(PhysicsSettings settings);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  const PhysicsSettings& settings() const { return settings_; }
  bool LayersMeet(int a, int b) const { return settings_.Meets(a, b); }
  Vec2 gravity() const { return settings_.gravity; }
  void SetGravity(Vec2 gravity);
  bool CountsTriggers(QueryTriggers triggers) const {
    return triggers == QueryTriggers::ProjectDefault ? settings_.queriesHitTriggers : triggers == QueryTriggers::Count;
  }

  // The first collider on a layer of `mask` along the ray, within `distance`; trigger colliders
  // count as `triggers` says. `direction` need not be normalised. A collider that holds the origin
  // is not hit.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                       QueryTriggers triggers = QueryTriggers::ProjectDefault);
  // Every collider on a layer of `mask` that overlaps the circle, in creation order, at most
  // `results.size()` of them; returns how many were written. Triggers count as `triggers` says.
  int OverlapCircle(Vec2 center, float radius, LayerMask mask, std::span<Ref<Collider2D>> results,
                    QueryTriggers triggers = QueryTriggers::ProjectDefault);

  struct Stats {
    int bodies = 0;
    int contacts = 0;
    int touchingTriggerPairs = 0;
  };
  Stats stats() const;
  // The bodies in the simulation, in the order they came in. Valid until bodies come or go.
  std::span<Rigidbody2D* const> bodies() const { return bodies_; }

  void JoinFrame(Engine& engine);
  // The "physics" phase, after the physics-step callbacks.
  void SimulatePhysics(Engine& engine, float dt);
  // A LayerChanged notice.
  void OnLayerChanged(GameObject& object);

  // From the components.
  void MarkDirty(Rigidbody2D& body);
  void MarkDirty(Collider2D& collider);
  void Leave(Rigidbody2D& body, bool destroyed);
  // From the trigger queries.
  void AddPair(Collider2D* a, Collider2D* b);
  void Leave(Collider2D& collider, bool destroyed);

 private:
  struct TriggerPair {
    std::uint64_t first = 0;  // creation serials, first < second
    std::uint64_t second = 0;
    Collider2D* a = nullptr;  // null once that collider is destroyed
    Collider2D* b = nullptr;
    // The colliders' quiet notices as known at `quietEpoch` (see Deliver), carried from step to
    // step, so a pair that stays quiet costs no look at either collider.
    std::uint32_t quietA = 0;
    std::uint32_t quietB = 0;
    std::uint32_t quietEpoch = 0;
  };
  // A pair's place in the sort: its serials, and where it was collected.
  struct PairKey {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    std::uint32_t index = 0;
  };
  enum class Notice { Enter, Stay, Exit };
  // A child shape of a fixture on a body whose overlaps the engine finds itself.
  // What its queries read of it is kept here, so a swarm's queries walk one plain list.
  struct QueriedShape {
    Rigidbody2D* body = nullptr;
    b2Fixture* fixture = nullptr;
    int child = 0;
    Collider2D* collider = nullptr;
    int layer = 0;
    // A circle's centre and radius, as its fixture's shape has them.
    bool circle = false;
    Vec2 center;
    float radius = 0.0f;
  };

  // A queried body, its object (kept, so the step can fetch it ahead without waiting for the
  // body), and where its shapes are in queriedShapes_.
  struct QueriedBody {
    Rigidbody2D* body = nullptr;
    GameObject* object = nullptr;
    std::uint32_t shapesBegin = 0;
    std::uint32_t shapesEnd = 0;
  };

  // A collider in the simulation, its object and the scale it was built for, kept side by side
  // so the step's look for turned-round objects reads one plain list.
  struct ScaleWatch {
    const GameObject* object = nullptr;
    Collider2D* collider = nullptr;
    Vec3 builtScale;
  };

  void SyncStructure();
  // The queried bodies and their shapes, in the order of bodies_, and every collider's scale watch,
  // listed again after a change.
  void ListQueried();
  // Marks the colliders whose object was scaled since they were built.
  void MarkRescaled();
  void ApplyBody(Rigidbody2D& body);
  void ApplyCollider(Collider2D& collider);
  void ApplyMass(Rigidbody2D& body);
  // Box2D walks every body of its world in each step, switched on or not; a queried body waits,
  // switched off, in a world that never steps. Moving it makes its body and fixtures again there
  // with the same state, in the same order.
  void Park(Rigidbody2D& body);
  void Unpark(Rigidbody2D& body);
  static void MoveBody(Rigidbody2D& body, b2World& to);
  bool Parked(const Rigidbody2D& body) const;
  // What a parked body's change would have told the main world: look for new contacts at the next
  // step (see SimulatePhysics).
  void OweNewContacts() { newContactsOwed_ = true; }
  // A queried body's transform kept by the engine: taken from its Box2D body, and given back.
  static void TakeQueriedTransform(Rigidbody2D& body);
  static b2Transform QueriedTransform(const Rigidbody2D& body);
  static void GiveQueriedTransform(Rigidbody2D& body);
  void Detach(Collider2D& collider);
  void MarkCollidersBelow(GameObject& root);
  // The bodies Box2D steps, and the static colliders.
  void PushTransforms();
  // After the world step, each queried body in one go: moved to where the game put it, moved by
  // its velocity, queried, and written back when nothing else's transform hangs on its own.
  void StepQueriedBodies(float dt);
  void QueryShape(const QueriedShape& q, const b2Transform& xf);
  // Whether the step writes the body's transform back to its object: moving, and awake or queried.
  static bool WrittenBack(const Rigidbody2D& body);
  static void PullBody(Rigidbody2D& body);
  void PullTransforms();
  // Adds the touching pairs Box2D found to the queried ones, and sorts them.
  void CollectTriggerPairs();
  // Puts current_ in order of serials, each pair once.
  void SortPairs();
  void DeliverTriggerNotices(const Engine& engine);
  void DeliverPair(TriggerPair& pair, Notice notice, const Engine& engine);
  // `pairsIn`: every collider of current_ is known to be in the simulation.
  static void Deliver(Collider2D* self, Collider2D* other, Notice notice, const Engine& engine, bool pairsIn);
  // The object's components from index `from` on, the attached body's object's after them, and
  // what the collider keeps worked out again unless it was `known` and still holds.
  static void DeliverFrom(Collider2D& self, Collider2D& other, Notice notice, const Engine& engine, bool known,
                          std::size_t from);
  // Whether what Deliver kept on the collider still holds: nothing made since, the same body.
  static bool KeptHolds(const Collider2D& c, const Engine& engine);
  // Whether quiet notices as kept say that no one takes the hook's notice.
  static bool QuietFor(std::uint32_t quiet, HookBits hook);
  // Changes when an object or component is made or a collider changes body: what a collider's
  // quiet notices were known as holds while it stays.
  std::uint32_t QuietEpoch(const Engine& engine);
  // To the components from index `from` on.
  static void DeliverTo(GameObject& object, Collider2D& other, Notice notice, std::size_t from = 0);
  static void Notify(Component& c, Collider2D& other, Notice notice);
  static HookBits HookOf(Notice notice);

  PhysicsSettings settings_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<b2World> parked_;  // never steps
  // A switched-off body of the main world whose moves tell it to look for new contacts.
  b2Body* newContactsBody_ = nullptr;
  bool newContactsOwed_ = false;
  std::unique_ptr<LayerContactFilter> filter_;
  std::vector<Rigidbody2D*> bodies_;          // in the simulation, in the order they came in
  std::vector<Collider2D*> staticColliders_;  // with a static body of their own
  std::vector<Rigidbody2D*> dirtyBodies_;
  std::vector<Collider2D*> dirtyColliders_;
  std::vector<Rigidbody2D*> massDirty_;
  std::vector<TriggerPair> previous_;
  std::vector<TriggerPair> current_;
  std::vector<TriggerPair> sortScratch_;
  std::vector<PairKey> sortKeys_;
  std::vector<PairKey> sortKeyScratch_;
  std::vector<Collider2D*> overlapScratch_;
  // Walked by the step and the queries instead of every body, collider and fixture: a swarm of
  // bullets is then one plain list.
  std::vector<QueriedBody> queriedBodies_;
  std::vector<Rigidbody2D*> steppedBodies_;  // the rest of bodies_, in its order
  bool latePulls_ = false;                   // some queried body is pulled with the stepped ones
  std::vector<QueriedShape> queriedShapes_;
  std::vector<ScaleWatch> scaleWatch_;  // bodies' colliders in the order of bodies_, then the static ones
  bool queriedListed_ = false;
  std::uint64_t attachments_ = 0;  // colliders attached or detached so far
  // attachments_ when current_ was collected: the colliders of its pairs were all in the
  // simulation then, and are still while nothing is attached or detached.
  std::uint64_t pairsAttachments_ = 0;
  std::uint64_t epochCreations_ = 0;
  std::uint64_t epochAttachments_ = 0;
  std::uint32_t quietEpoch_ = 1;
};

}  // namespace eng
