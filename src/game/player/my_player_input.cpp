/*
 * Polls the keyboard anew on each call and keeps no state; without an input system the answers are
 * zero and false.
 */
#include "game/player/my_player_input.h"

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace game {

float MyPlayerInput::ReadInputX() {
  const eng::Input* keys = engine().system<eng::Input>();
  if (keys == nullptr) return 0.0f;
  // Right is tested first, so both arrows held give 1 instead of cancelling out.
  if (keys->GetKey(eng::Key::Right)) return 1.0f;
  if (keys->GetKey(eng::Key::Left)) return -1.0f;
  return 0.0f;
}

bool MyPlayerInput::ReadInputJump() {
  const eng::Input* keys = engine().system<eng::Input>();
  // True only in the frame the key goes down, unlike fire, which lasts while its key is held.
  return keys != nullptr && keys->GetKeyDown(eng::Key::Space);
}

bool MyPlayerInput::ReadInputFire() {
  const eng::Input* keys = engine().system<eng::Input>();
  return keys != nullptr && keys->GetKey(eng::Key::LeftCtrl);
}

}  // namespace game
