#pragma once
#include "engine/core/component.h"

namespace game {

// Pauses a level the way the pause button does when the app goes to the background or loses
// focus, so the player comes back to the pause pop-up rather than to a hero already shot. No
// button was pressed, so nothing clicks.
class PauseOnBackground : public eng::Component {
 public:
  void Update() override;

 private:
  bool wasInBackground_ = false;
};

}  // namespace game
