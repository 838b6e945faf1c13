#include "game/player/key_input.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace game {

void KeyInput::ClearInput() { ClearFlags(); }

void KeyInput::CheckInput(bool stop) {
  ClearInput();
  if (stop) return;
  const eng::Input* keys = engine().system<eng::Input>();
  if (keys == nullptr) return;
  if (keys->GetKey(eng::Key::LeftCtrl)) SetPressShooting(true);
  if (keys->GetKeyDown(eng::Key::Space)) SetPressJump(true);
  // With both arrows held, forward wins.
  if (keys->GetKey(eng::Key::Right)) {
    SetPressMoveForward(true);
  } else if (keys->GetKey(eng::Key::Left)) {
    SetPressMoveBackward(true);
  }
}

}  // namespace game
