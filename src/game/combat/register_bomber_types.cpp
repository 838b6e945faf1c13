/*
 * Describes the bomber, its bomb, their spawner, their pools and the camera shaker to the type
 * registry, pairing each name with the member it stands for. RegisterCombatTypes calls this
 * function at its end, so it needs no separate call.
 */
#include "engine/content/type_builder.h"
#include "game/combat/bomber_pools.h"
#include "game/combat/bomber_spawner.h"
#include "game/combat/register_pool.h"
#include "game/combat/shake_on_explosion.h"

namespace game {

void RegisterBomberTypes(eng::TypeRegistry& registry) {
  // The operation has the same name, "DoEvent", that BomberSpawner::Start passes to
  // InvokeRepeating.
  registry.Component<BomberSpawner>("BomberSpawner")
      .Field("dist_offset", &BomberSpawner::dist_offset)
      .Field("_transform", &BomberSpawner::_transform, eng::Required)
      .Field("start_delay", &BomberSpawner::start_delay)
      .Field("spawn_rate", &BomberSpawner::spawn_rate)
      .Operation("DoEvent", &BomberSpawner::DoEvent);
  // BomberSpawner overwrites speed and fired at the start of each flight, so for spawned bombers
  // initSpeed is the number that counts.
  registry.Component<BomberController>("BomberController")
      .Field("initSpeed", &BomberController::initSpeed)
      .Field("speed", &BomberController::speed)
      .Field("_transform", &BomberController::_transform, eng::Required)
      .Field("_spawnPos", &BomberController::_spawnPos, eng::Required)
      .Field("distToFire", &BomberController::distToFire)
      .Field("_audio", &BomberController::_audio)
      .Field("_render", &BomberController::_render, eng::Required)
      .Field("bomb", &BomberController::bomb)
      .Field("fired", &BomberController::fired);
  registry.Component<BombController>("BombController")
      .Field("layerAttack", &BombController::layerAttack)
      .Field("radius", &BombController::radius)
      .Field("damage", &BombController::damage)
      .Field("_transform", &BombController::_transform, eng::Required)
      .Field("_explodePos", &BombController::_explodePos, eng::Required)
      .Field("shakeCamera", &BombController::shakeCamera)
      .Field("explodeEffect", &BombController::explodeEffect)
      .Field("speed", &BombController::speed);
  registry.Component<ShakeOnExplosion>("ShakeOnExplosion").Operation("Shake", &ShakeOnExplosion::Shake);
  // The second type has to be the item type the pool derives from, since RegisterPool takes its
  // member pointers from ObjectPool of that type.
  RegisterPool<BomberPool, BomberController>(registry, "BomberPool");
  RegisterPool<BombPool, BombController>(registry, "BombPool");
}

}  // namespace game
