/*
 * Turns the first touch by an object tagged Player into a single DoItemTaken call, and gives
 * subclasses a pooled pick-up effect.
 */
#include "game/level/collectibles.h"

#include "engine/content/project_settings.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "game/combat/effect_kinds.h"
#include "game/combat/object_pool.h"

namespace game {

void Collectibles::Awake() { playerTag_ = engine().project().TagIndex("Player"); }

void Collectibles::OnTriggerEnter2D(eng::Collider2D& other) {
  if (worked || !other.gameObject().CompareTag(playerTag_)) return;
  // Set before the call, so a touch reported while DoItemTaken is still running is ignored.
  worked = true;
  DoItemTaken();
}

void Collectibles::PlayTakeEffect(eng::Vec3 position) {
  ObjectPool<TakeItemEffect>* pool = PoolOf<TakeItemEffect>();
  TakeItemEffect* effect = pool ? pool->GetItem() : nullptr;
  _effect = effect;
  if (effect == nullptr) return;
  effect->MoveTo(position);
  effect->DoEffect();
}

}  // namespace game
