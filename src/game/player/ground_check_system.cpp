/*
 * Decides whether the hero stands on something by casting two rays from points on opposite sides
 * of its position. One hit is enough, so a hero with one foot over an edge still counts as
 * grounded.
 */
#include "game/player/ground_check_system.h"

#include <cassert>

#include "engine/core/world.h"
#include "engine/physics/debug_draw.h"
#include "engine/physics/physics_world.h"

namespace game {

namespace {
constexpr eng::Color kHitColor{1.0f, 0.0f, 0.0f, 1.0f};
constexpr eng::Color kMissColor{0.0f, 1.0f, 0.0f, 1.0f};
}  // namespace

bool GroundCheckSystem::IsGrounded(const eng::GameObject& transform) const {
  // Both rays are cast before the results are combined, so debug drawing shows the second even
  // when the first hits.
  bool first = static_cast<bool>(Raycast(offset, rayDirection, leangth, groundMask, transform));
  // An offset of (0.3, 0) starts the rays 0.3 to the right and 0.3 to the left.
  bool second = static_cast<bool>(Raycast(-offset, rayDirection, leangth, groundMask, transform));
  return first || second;
}

eng::RaycastHit2D GroundCheckSystem::Raycast(eng::Vec2 rayOffset, eng::Vec2 direction, float length,
                                             eng::LayerMask mask, const eng::GameObject& transform) const {
  eng::World& engine = transform.engine();
  eng::PhysicsWorld* physics = engine.system<eng::PhysicsWorld>();
  assert(physics != nullptr && "the ground check needs the physics subsystem");
  const eng::Vec2 start = transform.position().xy() + rayOffset;
  // Standing needs something solid: a pickup or a zone under the feet is no ground.
  eng::RaycastHit2D hit = physics->Raycast(start, direction, length, mask, eng::QueryTriggers::Ignore);
  if (drawDebugRaycasts) {
    if (auto* debug = engine.system<eng::DebugDraw>()) debug->DrawRay(start, direction * length, hit ? kHitColor : kMissColor);
  }
  return hit;
}

}  // namespace game
