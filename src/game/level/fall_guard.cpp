/*
 * Each step compares the moving bodies with a height one screen below the level's lowest tile
 * layer and deals with those under it. Survey finds the floor and camera of the active scene,
 * Limit turns them into that height, and Step gathers the fallen bodies before Handle acts on
 * each. The damaged_ list carries over between steps, so a body that stays down is hurt once.
 */
#include "game/level/fall_guard.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/tiled/tilemap_layer.h"
#include "game/combat/bomb_controller.h"
#include "game/combat/bomber_controller.h"
#include "game/combat/bullet.h"
#include "game/combat/effect.h"
#include "game/level/death_zone_controller.h"
#include "game/player/health_behavior.h"

namespace game {

FallGuard::FallGuard() {
  fallen_.reserve(64);
  damaged_.reserve(64);
}

void FallGuard::Survey(eng::World& engine) {
  surveyed_ = engine.activeScene();
  layer_ = {};
  camera_ = {};
  hasFloor_ = false;
  damaged_.clear();
  for (eng::GameObject* o : engine.objects()) {
    if (!o->activeInHierarchy()) continue;
    if (auto* layer = o->GetComponent<eng::TilemapLayer>()) {
      const float y = o->position().y;
      // Compares the heights of the layer objects themselves, not the extent of their tiles.
      // layer_ ends up as the last layer found, which need not be the lowest; it only shows
      // whether the surveyed scene is still there.
      if (!hasFloor_ || y < bottom_) bottom_ = y;
      hasFloor_ = true;
      layer_ = eng::Ref<eng::TilemapLayer>(layer);
    }
    if (auto* camera = o->GetComponent<eng::Camera>(); camera != nullptr && !camera_) {
      camera_ = eng::Ref<eng::Camera>(camera);
    }
  }
}

bool FallGuard::Limit(float& y) const {
  if (!hasFloor_) return false;
  // A screen: what the level's camera shows from top to bottom.
  const float screen = camera_ ? 2.0f * camera_->orthographicSize : 3.6f;
  // With bottom_ at -2 and an orthographicSize of 1.8, the screen is 3.6 high and the limit is
  // -5.6; a body at exactly -5.6 has not fallen yet.
  y = bottom_ - screen;
  return true;
}

void FallGuard::Step(eng::World& engine) {
  // A scene without tile layers leaves layer_ empty for good, so the scene name is compared too;
  // otherwise every step there would walk all objects again.
  if (!layer_ && (hasFloor_ || surveyed_ != engine.activeScene())) Survey(engine);
  float limit = 0.0f;
  const auto* physics = engine.system<eng::PhysicsWorld>();
  if (physics == nullptr || !Limit(limit)) return;
  // Gathered first: handling one switches bodies off, which changes the list.
  fallen_.clear();
  for (eng::Rigidbody2D* body : physics->bodies()) {
    if (body->bodyType == eng::BodyType::Static) continue;
    if (body->gameObject().position().y < limit) fallen_.emplace_back(&body->gameObject());
  }
  // Forgets objects that are gone or back at the limit or above, so a later fall hurts them again.
  std::erase_if(damaged_, [&](const eng::Ref<eng::GameObject>& o) { return !o || o->position().y >= limit; });
  for (const eng::Ref<eng::GameObject>& o : fallen_) {
    // Tested again here, because handling an earlier object may have removed this one or switched
    // it off.
    if (o && o->activeInHierarchy()) Handle(*o);
  }
}

void FallGuard::Handle(eng::GameObject& object) {
  // The first match decides, so an object with health takes damage even if it also carries one of
  // the later types.
  if (auto* health = object.GetComponent<HealthBehavior>()) {
    // Once, as a pit's trigger notices an entry once; its own rule decides what follows.
    if (std::find(damaged_.begin(), damaged_.end(), eng::Ref<eng::GameObject>(&object)) != damaged_.end()) return;
    damaged_.emplace_back(&object);
    health->TakeDamage(DeathZoneController::kDamage);
  } else if (auto* bullet = object.GetComponent<Bullet>()) {
    bullet->DestroyMe();
  } else if (auto* bomb = object.GetComponent<BombController>()) {
    bomb->DestroyMe();
  } else if (auto* bomber = object.GetComponent<BomberController>()) {
    bomber->DestroyMe();
  } else if (auto* effect = object.GetComponent<Effect>()) {
    effect->DestroyMe();
  } else {
    object.SetActive(false);
  }
}

}  // namespace game
