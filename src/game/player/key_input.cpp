/*
 * Rebuilds the hero's flags from what the keyboard and pads hold at each CheckInput. The bindings
 * are loaded in Awake and again on each change the store announces, so a rebind takes effect
 * without a restart.
 */
#include "game/player/key_input.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/player/bound_controls.h"

namespace game {

void KeyInput::Awake() {
  ReadBindings();
  ControlBindingStore::Subscribe(ControlBindingStore::ChangeHandler::Of<&KeyInput::ReadBindings>(this));
}

void KeyInput::OnDestroy() {
  ControlBindingStore::Unsubscribe(ControlBindingStore::ChangeHandler::Of<&KeyInput::ReadBindings>(this));
}

void KeyInput::ReadBindings() { bindings_ = ControlBindingStore::Load(engine().store(), engine().log()); }

void KeyInput::ClearInput() { ClearFlags(); }

void KeyInput::CheckInput(bool stop) {
  // Clearing comes first, so a stop or a missing input system leaves no press from the previous
  // frame.
  ClearInput();
  if (stop) return;
  const eng::Input* input = engine().system<eng::Input>();
  if (input == nullptr) return;
  // The two readings are merged before the flags are set, so neither device overwrites the other.
  const BoundControls held = ReadKeyboard(*input, bindings_) | ReadPad(*input, bindings_);
  SetPressShooting(held.fire);
  SetPressJump(held.jump);
  SetPressMoveForward(held.forward());
  SetPressMoveBackward(held.backward());
}

}  // namespace game
