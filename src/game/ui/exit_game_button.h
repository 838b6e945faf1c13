/*
 * Menu button whose click ends the program through the engine.
 */
#pragma once
#include "game/ui/my_button.h"

namespace game {

class ExitGameButton : public MyButton {
 public:
  void ClickButton() override;
};

}  // namespace game
