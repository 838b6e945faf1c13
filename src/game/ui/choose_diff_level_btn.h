#pragma once
#include "game/ui/my_button.h"

namespace game {

// Sets the difficulty given by its binding (0 easy, 1 normal, 2 hard); saved with the next save.
class ChooseDiffLevelBtn : public MyButton {
 public:
  void ClickButton(int level);
};

}  // namespace game
