#include "game/player/mobile_input.h"

namespace game {

void MobileInput::ClearInput() {
  SetPressShooting(false);
  SetPressMoveForward(false);
  SetPressMoveBackward(false);
  SetPressJump(false);
}

void MobileInput::CheckInput(bool stop) {
  if (stop) ClearInput();
}

void MobileInput::LateUpdate() { SetPressJump(false); }

}  // namespace game
