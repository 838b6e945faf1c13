/*
 * Lets a gamepad and the on-screen buttons share one set of flags. CheckInput copies over the
 * pad's changes, then clears everything on a stop; LateUpdate ends the jump once the frame's
 * updates have read it.
 */
#include "game/player/mobile_input.h"

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace game {

void MobileInput::Awake() {
  ReadBindings();
  ControlBindingStore::Subscribe(ControlBindingStore::ChangeHandler::Of<&MobileInput::ReadBindings>(this));
}

void MobileInput::OnDestroy() {
  ControlBindingStore::Unsubscribe(ControlBindingStore::ChangeHandler::Of<&MobileInput::ReadBindings>(this));
}

void MobileInput::ReadBindings() { bindings_ = ControlBindingStore::Load(engine().store(), engine().log()); }

void MobileInput::ClearInput() {
  ClearFlags();
  // A pad button still held sets its flag again.
  padSet_ = {};
}

void MobileInput::FollowPad() {
  const eng::Input* input = engine().system<eng::Input>();
  if (input == nullptr) return;
  const BoundControls pad = ReadPad(*input, bindings_);
  // Only a change is written: with the pad idle, false equals false and a touch press stays set.
  // Letting go of the pad writes false once.
  if (pad.forward() != padSet_.forward()) SetPressMoveForward(pad.forward());
  if (pad.backward() != padSet_.backward()) SetPressMoveBackward(pad.backward());
  if (pad.fire != padSet_.fire) SetPressShooting(pad.fire);
  // The pad only raises the jump; LateUpdate lowers it.
  if (pad.jump) SetPressJump(true);
  padSet_ = pad;
}

void MobileInput::CheckInput(bool stop) {
  // The pad is read before the clear, so a stop wins over whatever it has just set.
  FollowPad();
  if (stop) ClearInput();
}

void MobileInput::LateUpdate() { SetPressJump(false); }

}  // namespace game
