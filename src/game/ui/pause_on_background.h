#pragma once
#include "engine/core/component.h"

namespace game {

// Pauses a level the way the pause button does when the app goes to the background or loses
// focus, so the player comes back to the pause pop-up rather than to a hero already shot. No
// button was pressed, so nothing clicks. Once the level is won or lost there is nothing to pause:
// the pop-up would sit over the result screen, and its Replay would load the next level.
class PauseOnBackground : public eng::Component {
 public:
  void Update() override;

 private:
  bool wasInBackground_ = false;
};

}  // namespace game
