#include "game/combat/effect.h"

#include "engine/core/world.h"
#include "game/combat/object_pool.h"

namespace game {

void Effect::DoEffect() {
  // Play alone leaves a running emitter as it is: stop it first so its bursts fire again. Fresh
  // from the pool, the particles of its last play go too.
  if (_effect) {
    _effect->Stop(true, !alive);
    _effect->Play();
  }
  alive = true;
  timeAlive = 0.0f;
}

void Effect::FixedUpdate() {
  if (!alive) return;
  timeAlive += engine().time().fixedDeltaTime;
  if (timeAlive >= timeBeforeDestroy) DestroyMe();
}

void Effect::DestroyMe() { EndInto(*this); }

}  // namespace game
