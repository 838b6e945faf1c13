/*
 * Runs the hero's frame in a fixed order: input, movement intent, then animation, dust and facing
 * from the values just produced. Physics steps then apply that intent to the body. The landing
 * dust is driven by an event instead, subscribed in Start and removed in OnDestroy with an equal
 * handler.
 */
#include "game/player/hero_driver.h"

#include "engine/physics/rigidbody_2d.h"
#include "game/player/dust_effect_controller.h"
#include "game/player/player_animation_system.h"

namespace game {

void HeroDriver::Start() {
  if (_dustEffectController) {
    _movementSystem->SubscribeSetGroundedTrue(
        Handler<>::Of<&DustEffectController::DoLandingDust>(_dustEffectController.get()));
  }
}

void HeroDriver::OnDestroy() {
  if (_dustEffectController && _movementSystem) {
    _movementSystem->UnsubscribeSetGroundedTrue(
        Handler<>::Of<&DustEffectController::DoLandingDust>(_dustEffectController.get()));
  }
}

void HeroDriver::Update() {
  inp->CheckInput(dead);
  _movementSystem->DoUpdate(inp->PressMoveForward(), inp->PressMoveBackward(), inp->PressJump());
  const float x = _movementSystem->GetX();
  const bool grounded = _movementSystem->IsGrounded();
  // The request stays true until JumpSystem::Jump applies it in a physics step, so more than one
  // frame may see the same jump.
  const bool jump = _movementSystem->_jumpSystem->jump;
  if (_animationSystem) _animationSystem->DoUpdate(x, _rigid->velocity().y, grounded, jump, inp->PressShooting());
  if (_dustEffectController) {
    _dustEffectController->DoUpdateWalkingDust(x, grounded);
    _dustEffectController->DoUpdateJumpDust(jump);
  }
  // An x of 0 matches neither test, so a hero who stops keeps facing the way it last moved.
  if (x > 0.0f) _transform->localScale = {1.0f, 1.0f, 1.0f};
  if (x < 0.0f) _transform->localScale = {-1.0f, 1.0f, 1.0f};
}

void HeroDriver::FixedUpdate() { _movementSystem->DoFixedUpdate(*_transform, *_rigid); }

}  // namespace game
