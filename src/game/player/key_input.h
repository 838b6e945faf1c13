#pragma once
#include "game/player/base_input.h"

namespace game {

// Keyboard: Left Control fires, Space jumps (once per press), Right and Left Arrow move; the
// flags are rebuilt from the keys on every CheckInput.
class KeyInput : public BaseInput {
 public:
  void CheckInput(bool stop) override;
  void ClearInput() override;
};

}  // namespace game
