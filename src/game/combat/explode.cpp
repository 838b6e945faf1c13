/*
 * Finds the colliders in a circle around the bomb and damages the health on each, either at once
 * or spread over time. Each blast starts with Query, whose result is a view into found_, so the
 * next Query on the same object overwrites what an earlier caller still holds.
 */
#include "game/combat/explode.h"

#include <algorithm>

#include "engine/content/project_settings.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "game/player/health_behavior.h"

namespace game {

namespace {
constexpr float kDelayStep = 0.1f;
}  // namespace

std::span<const eng::Ref<eng::Collider2D>> Explode::Query() {
  eng::World& engine = _transform->engine();
  auto* physics = engine.system<eng::PhysicsWorld>();
  if (physics == nullptr) return {};
  const int n = physics->OverlapCircle(_transform->position().xy(), radius, layerMask, found_);
  return {found_.data(), static_cast<std::size_t>(n)};
}

void Explode::Hurt(eng::Collider2D& collider, int damage) {
  // Colliders without health are passed over, and an object with two colliders in the circle is
  // hurt twice.
  if (auto* health = collider.gameObject().GetComponent<HealthBehavior>()) health->TakeDamage(damage);
}

void Explode::ExplosionDamage() {
  const int player = _transform->engine().project().TagIndex("Player");
  for (const auto& c : Query()) {
    // A collider an earlier hit of this blast took away is passed over.
    if (!c) continue;
    Hurt(*c, damage);
    // The handle is tested again because the damage just dealt may have removed the collider.
    if (c && c->gameObject().CompareTag(player)) _hitTarget.Raise();
  }
}

std::span<const eng::Ref<eng::Collider2D>> Explode::ExplosionDamageReturnColliders() {
  const auto found = Query();
  for (const auto& c : found) {
    if (c) Hurt(*c, damage);
  }
  // The span keeps its full length, so handles emptied by the damage are still in it and callers
  // must test each one.
  return found;
}

eng::Routine Explode::BlowWithDelay(std::span<const eng::Ref<eng::Collider2D>>) {
  // Its own copy: another blast may query while this one waits.
  const auto query = Query();
  std::array<eng::Ref<eng::Collider2D>, 32> found;
  std::copy(query.begin(), query.end(), found.begin());
  for (std::size_t i = 0; i < query.size(); ++i) {
    const auto& c = found[i];
    // The wait comes before each hit, and emptied handles use up their turn too: the first
    // collider is due after 0.1 s, the third after 0.3 s.
    co_await eng::WaitSeconds{kDelayStep};
    if (c) Hurt(*c, damage);
  }
}

}  // namespace game
