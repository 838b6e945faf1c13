#pragma once
#include "game/ui/my_button.h"

namespace game {

// A button that only clicks audibly: it plays the menu click itself and raises no click event.
class ClickSound : public MyButton {
 public:
  void ClickButton() override;
  void ClickButtonInGame() {}
};

}  // namespace game
