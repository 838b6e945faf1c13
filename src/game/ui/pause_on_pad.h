#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Button;
}

namespace game {

// A pad's Start pauses a level and, on the pause pop-up, goes back to it; a pad unplugged during
// play pauses it too, so the hero does not run on without a player. Neither plays the click: no
// button was pressed. Once the level is won or lost there is nothing to pause: Start takes the
// result screen's way on (the next level, or another try), and unplugging does nothing.
class PauseOnPad : public eng::Component {
 public:
  eng::Ref<eng::Button> _wonContinue;
  eng::Ref<eng::Button> _failedContinue;

  void Update() override;

 private:
  void ContinueFromResult();
};

}  // namespace game
