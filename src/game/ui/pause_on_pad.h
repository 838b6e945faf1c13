#pragma once
#include "engine/core/component.h"

namespace game {

// A pad's Start pauses a level and, on the pause pop-up, goes back to it; a pad unplugged during
// play pauses it too, so the hero does not run on without a player. Neither plays the click: no
// button was pressed.
class PauseOnPad : public eng::Component {
 public:
  void Update() override;
};

}  // namespace game
