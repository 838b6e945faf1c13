#pragma once
#include "game/player/base_input.h"

namespace game {

// Flags set and cleared by the on-screen buttons. A jump counts only for the frame its press
// arrived in: the flag is cleared after every per-frame update.
class MobileInput : public BaseInput {
 public:
  void CheckInput(bool stop) override;
  void ClearInput() override;
  void LateUpdate() override;
};

}  // namespace game
