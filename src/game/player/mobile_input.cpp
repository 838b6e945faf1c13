#include "game/player/mobile_input.h"

namespace game {

void MobileInput::ClearInput() { ClearFlags(); }

void MobileInput::CheckInput(bool stop) {
  if (stop) ClearInput();
}

void MobileInput::LateUpdate() { SetPressJump(false); }

}  // namespace game
