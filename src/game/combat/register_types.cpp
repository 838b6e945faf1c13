/*
 * Describes the effects, the bullets and their pools to the type registry, then hands over to
 * RegisterBomberTypes, so one call covers both groups. The derived kinds name their base and add
 * at most a damage field of their own.
 */
#include "engine/content/type_builder.h"
#include "engine/core/type_registry.h"
#include "game/combat/player_bullet.h"
#include "game/combat/pools.h"
#include "game/combat/register_pool.h"

namespace game {

// This has to match the definition in register_bomber_types.cpp: a different parameter list would
// declare another overload, and the call below would not link.
void RegisterBomberTypes(eng::TypeRegistry& registry);

void RegisterCombatTypes(eng::TypeRegistry& registry) {
  registry.Component<Effect>("Effect")
      .Field("_transform", &Effect::_transform)
      .Field("alive", &Effect::alive)
      .Field("timeBeforeDestroy", &Effect::timeBeforeDestroy)
      .Field("timeAlive", &Effect::timeAlive)
      .Field("_effect", &Effect::_effect);
  registry.Component<ItemSpawnEffect>("ItemSpawnEffect").Base<Effect>();
  registry.Component<TakeItemEffect>("TakeItemEffect").Base<Effect>();
  registry.Component<ExplodeEffect>("ExplodeEffect").Base<Effect>();

  registry.Component<Bullet>("Bullet")
      .Field("_rigid", &Bullet::_rigid)
      .Field("_transfrom", &Bullet::_transfrom)
      .Field("velocity", &Bullet::velocity)
      .Field("timeBeforeDestroy", &Bullet::timeBeforeDestroy)
      .Field("timeLive", &Bullet::timeLive)
      .Field("alive", &Bullet::alive);
  // The damage member is private; PlayerBullet names this very function as a friend, so the line
  // cannot move to another function as it stands.
  registry.Component<PlayerBullet>("PlayerBullet").Base<Bullet>().Field("damage", &PlayerBullet::damage);
  // This damage holds until a listener to the init event, such as DifficultyController, replaces
  // it.
  registry.Component<EnemyBullet>("EnemyBullet").Base<Bullet>().Field("damage", &EnemyBullet::damage);

  // The item type is Bullet, matching the pool that PlayerBullet::DestroyMe returns to.
  RegisterPool<PlayerBulletPool, Bullet>(registry, "PlayerBulletPool");
  RegisterPool<EnemyBulletPool, EnemyBullet>(registry, "EnemyBulletPool");
  RegisterPool<PlayerBulletHitEffectPool, Effect>(registry, "PlayerBulletHitEffectPool");
  RegisterPool<ExplodeEffectPool, ExplodeEffect>(registry, "ExplodeEffectPool");
  RegisterPool<Health1SpawnPool, ItemSpawnEffect>(registry, "Health1SpawnPool");
  RegisterPool<ItemTakenEffectPool, TakeItemEffect>(registry, "ItemTakenEffectPool");
  RegisterBomberTypes(registry);
}

}  // namespace game
