/*
 * Writes the horizontal velocity straight from the intent and keeps the vertical part, so falls
 * and jumps carry on.
 */
#include "game/player/move_system.h"

#include "engine/physics/rigidbody_2d.h"

namespace game {

void MoveSystem::SetVelocity(eng::Rigidbody2D& body, bool IsGrounded) const {
  float horizontal = x * speed;
  // With x = -1, speed = 6 and speed_mult = 0.5, the result is -6 on the ground and -3 in the air.
  if (!IsGrounded) horizontal *= speed_mult;
  body.SetVelocity({horizontal, body.velocity().y});
}

}  // namespace game
