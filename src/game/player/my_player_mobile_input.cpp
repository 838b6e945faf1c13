/*
 * Turns the two move flags into 1, -1 or 0; forward wins when both are set.
 */
#include "game/player/my_player_mobile_input.h"

namespace game {

float MyPlayerMobileInput::ReadInputX() {
  if (moveForward_) return 1.0f;
  if (moveBackward_) return -1.0f;
  return 0.0f;
}

}  // namespace game
