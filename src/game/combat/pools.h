#pragma once
#include "game/combat/bullet.h"
#include "game/combat/effect.h"
#include "game/combat/effect_kinds.h"
#include "game/combat/enemy_bullet.h"
#include "game/combat/object_pool.h"

namespace game {

// The pools a level scene places by name; each fixes the item type it serves.
class PlayerBulletPool : public ObjectPool<Bullet> {};
class EnemyBulletPool : public ObjectPool<EnemyBullet> {};
class PlayerBulletHitEffectPool : public ObjectPool<Effect> {};
class ExplodeEffectPool : public ObjectPool<ExplodeEffect> {};
class Health1SpawnPool : public ObjectPool<ItemSpawnEffect> {};
class ItemTakenEffectPool : public ObjectPool<TakeItemEffect> {};

}  // namespace game
