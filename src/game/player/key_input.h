#pragma once
#include "game/player/base_input.h"
#include "game/player/control_bindings.h"

namespace game {

// Keyboard and gamepads: by default Left Control fires, Space jumps (once per press), Right and
// Left Arrow move, and a pad's d-pad or stick, A and X do the same; the player may rebind them.
// The flags are rebuilt from what is held on every CheckInput.
class KeyInput : public BaseInput {
 public:
  void Awake() override;
  void OnDestroy() override;
  void CheckInput(bool stop) override;
  void ClearInput() override;
  void ReadBindings();

 private:
  ControlBindings bindings_;
};

}  // namespace game
