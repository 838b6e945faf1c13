/*
 * Carries out the taking of a box: brings out its item, plays the pick-up effect, shows the open
 * sprite and stops the animation.
 */
#include "game/level/box_collectibles.h"

#include "game/combat/effect_kinds.h"
#include "game/combat/object_pool.h"

namespace game {

void BoxCollectibles::DoItemTaken() {
  ObjectPool<ItemSpawnEffect>* spawnPool = PoolOf<ItemSpawnEffect>();
  ItemSpawnEffect* spawn = spawnPool ? spawnPool->GetItem() : nullptr;
  _spawnItem = spawn;
  if (spawn != nullptr) {
    spawn->MoveTo(_spawnPoint ? _spawnPoint->position() : transform().position());
    spawn->DoEffect();
  }
  const eng::Vec3 at = transform().position();
  PlayTakeEffect({at.x, at.y + OffsetY, at.z});
  if (_render) _render->sprite = _open;
  if (_anim) _anim->Stop();
  // Raised last, so listeners find the item placed and the box already opened.
  _takeBoxHandler.Raise(*this);
}

}  // namespace game
