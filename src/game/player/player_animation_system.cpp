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
  if (upper.shortNameHash == reload_id && upper.normalizedTime > kReloadNearlyDone) _finishReloadHandler.Raise();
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
