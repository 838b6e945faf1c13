#pragma once
#include "game/ui/my_button.h"

namespace game {

// Goes through the loading screen half a second after the click: next level, replay, continue.
// Only the first click counts: a second Replay within the half second would step the level back
// once more, and the next win would then save progress below what was won.
class LoadLevelButton : public MyButton {
 public:
  static constexpr float kDelay = 0.5f;

  void ClickButton() override;
  void ClickButtonWin();
  void ClickContinueGameButton();
  void LoadGame();

 private:
  // True at the first click only.
  bool TakeClick();

  bool clicked_ = false;
};

}  // namespace game
