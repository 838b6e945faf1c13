#pragma once
#include "game/player/base_input.h"
#include "game/player/bound_controls.h"

namespace game {

// Flags set and cleared by the on-screen buttons, and by a gamepad the same way: a pad button
// sets its flag when it goes down and clears it when it comes up. A jump counts only for the
// frame its press arrived in: the flag is cleared after every per-frame update.
class MobileInput : public BaseInput {
 public:
  void Awake() override;
  void OnDestroy() override;
  void CheckInput(bool stop) override;
  void ClearInput() override;
  void LateUpdate() override;
  void ReadBindings();

 private:
  void FollowPad();

  ControlBindings bindings_;
  // What the pad last set, so only its changes reach the flags the buttons share.
  BoundControls padSet_;
};

}  // namespace game
