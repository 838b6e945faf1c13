/*
 * Moves a bomber each frame, turns its picture, and retires it once it has fired and is out of
 * view. Go calls Attack once per flight, with fired as the latch. Neither fired nor the raised
 * speed is reset here, so whoever takes a bomber from the pool has to set both before it flies
 * again.
 */
#include "game/combat/bomber_controller.h"

#include <cmath>

#include "engine/core/world.h"
#include "game/audio/resources.h"
#include "game/combat/bomb_controller.h"
#include "game/combat/object_pool.h"
#include "game/player/player_position.h"

namespace game {

namespace {
constexpr float kAfterDrop = 2.5f;
}  // namespace

void BomberController::Awake() {
  _audio = &gameObject().AddComponent<eng::AudioSource>();
  picture_ = GetComponent<eng::SpriteRenderer>();
  if (picture_) pictureFlipX_ = picture_->flipX;
}

void BomberController::OnEnable() {
  if (_audio && BomberResources::Instance) _audio->PlayOneShot(BomberResources::Instance->fly);
}

void BomberController::Update() {
  Go();
  FaceFlight();
  if (!_render->isVisible() && fired) DestroyMe();
}

void BomberController::Go() {
  // Along its own axes: a positive speed flies toward -x when it is not mirrored.
  const float step = -speed * engine().time().deltaTime;
  eng::Vec3 p = _transform->position();
  p.x += step * (_transform->lossyScale().x < 0.0f ? -1.0f : 1.0f);
  _transform->SetPosition(p);
  if (CheckAttack() && !fired) {
    Attack();
    fired = true;
    // The factor keeps the sign and so the direction: 4 becomes 10 and -4 becomes -10.
    speed *= kAfterDrop;
  }
}

// Only the picture turns: the flight itself goes by the bomber's own axes.
void BomberController::FaceFlight() {
  // With an unflipped template a speed of -4 gives true != false, so the picture is mirrored; with
  // a flipped one it is not.
  if (picture_) picture_->flipX = (speed < 0.0f) != pictureFlipX_;
}

bool BomberController::CheckAttack() const {
  return std::fabs(PlayerPosition::position.x - _transform->position().x) <= distToFire;
}

void BomberController::Attack() {
  ObjectPool<BombController>* pool = PoolOf<BombController>();
  // Getting no bomb still counts as the drop: the launch sound is played and Go sets fired.
  bomb = pool ? pool->GetItem() : nullptr;
  if (bomb) bomb->_transform->SetPosition(_spawnPos->position());
  if (_audio && BomberResources::Instance) _audio->PlayOneShot(BomberResources::Instance->launchBomb);
}

void BomberController::DestroyMe() {
  if (_audio) _audio->Stop();
  if (ObjectPool<BomberController>* pool = PoolOf<BomberController>()) {
    pool->ReturnItem(*this);
  } else {
    gameObject().SetActive(false);
  }
}

}  // namespace game
