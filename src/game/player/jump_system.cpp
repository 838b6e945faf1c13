/*
 * Turns a pending jump request into one upward impulse, telling subscribers just before it is
 * applied.
 */
#include "game/player/jump_system.h"

#include "engine/physics/rigidbody_2d.h"

namespace game {

void JumpSystem::Jump(eng::Rigidbody2D& body, bool) {
  if (!jump) return;
  _jumpHandler.Raise();
  body.AddImpulse({0.0f, speed});
  // Clearing the request gives one impulse per request, however many physics steps follow.
  jump = false;
}

}  // namespace game
