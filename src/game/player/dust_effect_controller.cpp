/*
 * Starts and stops the hero's dust effects from per-frame movement state and from the landing
 * event. Either effect may be unset.
 */
#include "game/player/dust_effect_controller.h"

#include <cmath>

namespace game {

void DustEffectController::DoUpdateWalkingDust(float x, bool IsGrounded) {
  if (!_walkingDust) return;
  // Exact comparison works because movement sets x to -1, 0 or 1.
  const bool walks = IsGrounded && std::fabs(x) == 1.0f;
  // A running trail is not restarted, a stopped one not stopped again.
  if (walks && !_walkingDust->isPlaying()) {
    _walkingDust->Play();
  } else if (!walks && _walkingDust->isPlaying()) {
    _walkingDust->Stop();
  }
}

void DustEffectController::DoUpdateJumpDust(bool jump) {
  if (jump == currentJump) return;
  if (_jumpDust) {
    if (jump) {
      _jumpDust->Play();
    } else {
      _jumpDust->Stop();
    }
  }
  // Remembered even without an effect, so each change is handled once.
  currentJump = jump;
}

void DustEffectController::DoLandingDust() {
  if (_jumpDust) _jumpDust->Play();
}

}  // namespace game
