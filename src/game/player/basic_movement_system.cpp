/*
 * Turns each frame's intent into a horizontal direction and a pending jump, which the physics step
 * then applies. The jump flag lives in the jump system, so a request made in one frame waits there
 * for the next step.
 */
#include "game/player/basic_movement_system.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody_2d.h"

namespace game {

void BasicMovementSystem::DoUpdate(bool moveForward, bool moveBackward, bool Jump) {
  _moveSystem->SetX(0.0f);
  // Only from the ground, and no second request while one is pending.
  if (Jump && !_jumpSystem->jump && isGrounded) _jumpSystem->jump = true;
  // Backward wins when both directions are passed in.
  if (moveBackward) {
    _moveSystem->SetX(-1.0f);
  } else if (moveForward) {
    _moveSystem->SetX(1.0f);
  }
}

void BasicMovementSystem::DoFixedUpdate(const eng::GameObject& transform, eng::Rigidbody2D& body) {
  // Checked first, so the velocity below uses this step's ground state.
  SetIsGrounded(_checkGroundSystem->IsGrounded(transform));
  _jumpSystem->Jump(body, false);
  _moveSystem->SetVelocity(body, isGrounded);
}

void BasicMovementSystem::SetIsGrounded(bool value) {
  isGrounded = value;
  if (value == previousIsGroundedState) return;
  previousIsGroundedState = value;
  if (value) setGroundedTrue.Raise();
}

}  // namespace game
