#include "game/player/player_animation_system.h"

namespace game {

namespace {
constexpr int kUpperBodyLayer = 1;
constexpr float kReloadNearlyDone = 0.9f;
}  // namespace

void PlayerAnimationSystem::DoUpdate(float VelX, float VelY, bool IsGrounded, bool IsJump, bool IsShooting) {
  if (!_anim) return;
  _anim->SetFloat(velX_id, VelX);
  _anim->SetFloat(velY_id, VelY);
  _anim->SetBool(is_grounded_id, IsGrounded);
  _anim->SetBool(jump_id, IsJump);
  _anim->SetBool(is_shooting_id, IsShooting);

  // The reload state carries the reload trigger's name.
  const eng::AnimatorStateInfo upper = _anim->GetCurrentAnimatorStateInfo(kUpperBodyLayer);
  const bool inReload = upper.shortNameHash == reload_id;
  // A frame longer than the animation's last tenth (a slow phone, a hitch) can step from before it
  // to past the state's end; the rifle would then wait for its refill for the rest of the level.
  const bool endSteppedOver = inReload_ && !inReload && !reloadEndTold_;
  if (!inReload_ && inReload) reloadEndTold_ = false;
  inReload_ = inReload;
  if ((inReload && upper.normalizedTime > kReloadNearlyDone) || endSteppedOver) {
    reloadEndTold_ = true;
    _finishReloadHandler.Raise();
  }
}

void PlayerAnimationSystem::DoTakeDamage() {
  if (_anim) _anim->SetTrigger(hit_id);
}

void PlayerAnimationSystem::DoReload() {
  if (_anim) _anim->SetTrigger(reload_id);
}

void PlayerAnimationSystem::DoDeath() {
  if (!_anim) return;
  // Only the base layer plays the death.
  for (int layer = 1; layer <= 3; ++layer) _anim->SetLayerWeight(layer, 0.0f);
  _anim->SetTrigger(dead_id);
}

}  // namespace game
