#pragma once
#include "game/ui/my_button.h"

namespace game {

// Goes through the loading screen half a second after the click: next level, replay, continue.
class LoadLevelButton : public MyButton {
 public:
  static constexpr float kDelay = 0.5f;

  void ClickButton() override;
  void ClickButtonWin();
  void ClickContinueGameButton();
  void LoadGame();
};

}  // namespace game
