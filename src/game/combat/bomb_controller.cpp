/*
 * Moves a bomb down each frame until a trigger ends it. Start must have run before a ground hit,
 * as it looks up the tags and builds the Explode that the hit uses.
 */
#include "game/combat/bomb_controller.h"

#include "engine/content/project_settings.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "game/combat/object_pool.h"

namespace game {

// The numbers are copied once; the centre follows _explodePos.
void BombController::Start() {
  groundTag_ = engine().project().TagIndex("Ground");
  deadZoneTag_ = engine().project().TagIndex("DeadZone");
  explode.emplace(layerAttack, damage, radius, _explodePos);
}

void BombController::Update() { Falling(); }

void BombController::Falling() {
  eng::Vec3 p = _transform->position();
  // Scaled by frame time, so speed is in units per second: 5 at 0.02 s moves it 0.1.
  p.y -= speed * engine().time().deltaTime;
  _transform->SetPosition(p);
}

void BombController::OnTriggerEnter2D(eng::Collider2D& other) {
  // A bomb that has already gone off hears nothing more in the same step.
  if (!gameObject().activeSelf()) return;
  if (other.gameObject().CompareTag(groundTag_)) {
    explode->ExplosionDamage();
    // The effect is optional: with no pool, or no item from it, damage, shake and event still
    // happen.
    if (ObjectPool<ExplodeEffect>* pool = PoolOf<ExplodeEffect>()) {
      explodeEffect = pool->GetItem();
      if (explodeEffect) {
        explodeEffect->MoveTo(_explodePos->position());
        explodeEffect->DoEffect();
      }
    }
    eng::InvokeAll(shakeCamera);
    _explodeHandler.Raise();
    DestroyMe();
  } else if (other.gameObject().CompareTag(deadZoneTag_)) {
    DestroyMe();
  }
}

// Going inactive is also what the check at the top of OnTriggerEnter2D tests, so one bomb explodes
// once.
void BombController::DestroyMe() { gameObject().SetActive(false); }

}  // namespace game
