/*
 * Sets the fire flag from Left Control as it is held now; a stop or a missing input system reads
 * as not firing.
 */
#include "game/player/keyboard_input.h"

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace game {

void KeyboardInput::CheckInput(bool stop) {
  const eng::Input* keys = engine().system<eng::Input>();
  pressShooting = !stop && keys != nullptr && keys->GetKey(eng::Key::LeftCtrl);
}

}  // namespace game
