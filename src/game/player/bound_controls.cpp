/*
 * Samples one device through the player's bindings into a common set of controls, which callers
 * can merge with the | operator.
 */
#include "game/player/bound_controls.h"

#include "engine/input/input.h"

namespace game {

BoundControls ReadKeyboard(const eng::Input& input, const ControlBindings& b) {
  // Jump reads the press itself, so holding the key gives one jump request, while the other three
  // last as long as they are held.
  return {input.GetKey(b.key(ControlAction::Left)), input.GetKey(b.key(ControlAction::Right)),
          input.GetKeyDown(b.key(ControlAction::Jump)), input.GetKey(b.key(ControlAction::Fire))};
}

BoundControls ReadPad(const eng::Input& input, const ControlBindings& b) {
  using eng::PadButton;
  return {input.GetButton(b.button(ControlAction::Left)) || input.GetButton(PadButton::StickLeft),
          input.GetButton(b.button(ControlAction::Right)) || input.GetButton(PadButton::StickRight),
          input.GetButtonDown(b.button(ControlAction::Jump)), input.GetButton(b.button(ControlAction::Fire))};
}

}  // namespace game
