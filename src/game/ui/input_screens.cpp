/*
 * Instantiates each screen template that is set and skips an unset one, so either may be left out.
 */
#include "game/ui/input_screens.h"

#include "engine/core/world.h"

namespace game {

void InputScreens::Awake() {
  if (controlsScreen) engine().Instantiate(controlsScreen);
  if (touchLayoutScreen) engine().Instantiate(touchLayoutScreen);
}

}  // namespace game
