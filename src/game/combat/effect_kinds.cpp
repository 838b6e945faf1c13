/*
 * Sends each kind of effect back to the pool of its own type when its play time ends.
 */
#include "game/combat/effect_kinds.h"

#include "game/combat/object_pool.h"

namespace game {

void ItemSpawnEffect::DestroyMe() { EndInto(*this); }

void TakeItemEffect::DestroyMe() { EndInto(*this); }

void ExplodeEffect::DestroyMe() {
  if (ObjectPool<ExplodeEffect>* pool = PoolOf<ExplodeEffect>()) {
    pool->ReturnItem(*this);
  } else {
    // ReturnItem already switches the object off, so just the branch without a pool does it here.
    gameObject().SetActive(false);
  }
}

}  // namespace game
