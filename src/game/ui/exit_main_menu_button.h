#pragma once
#include "game/ui/my_button.h"

namespace game {

// Back to the main menu, with time and sound running and the banner gone.
class ExitMainMenuButton : public MyButton {
 public:
  void ClickButton() override;
};

}  // namespace game
