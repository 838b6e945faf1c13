/*
 * Takes a bomber from its pool on each timer call, places it at a randomly picked offset from the
 * hero's current x, and readies it for a new flight. When no bomber can be had, that turn passes
 * without one.
 */
#include "game/combat/bomber_spawner.h"

#include "engine/core/world.h"
#include "game/combat/bomber_controller.h"
#include "game/combat/object_pool.h"
#include "game/player/player_position.h"

namespace game {

void BomberSpawner::Start() { InvokeRepeating("DoEvent", start_delay, spawn_rate); }

void BomberSpawner::DoEvent() {
  const float hx = PlayerPosition::position.x;
  const int count = static_cast<int>(dist_offset.size());
  const float offset = dist_offset[static_cast<std::size_t>(engine().random().Range(0, count))];
  ObjectPool<BomberController>* pool = PoolOf<BomberController>();
  BomberController* bomber = pool ? pool->GetItem() : nullptr;
  _bomber = bomber;
  if (bomber == nullptr) return;
  const eng::Vec3 at = _transform->position();
  bomber->_transform->SetPosition({hx + offset, at.y, at.z});
  // A reused bomber still has fired set and its speed raised from the last flight, so both are
  // written anew.
  bomber->fired = false;
  // Starting left of the hero it flies right; at or right of him, left.
  bomber->speed = hx + offset < hx ? -bomber->initSpeed : bomber->initSpeed;
}

}  // namespace game
