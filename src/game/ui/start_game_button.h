#pragma once
#include "game/ui/my_button.h"

namespace game {

// Starts a game from the first level; the furthest level reached is kept.
class StartGameButton : public MyButton {
 public:
  void ClickButton() override;
};

}  // namespace game
