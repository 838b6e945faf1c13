#pragma once
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "game/ui/my_button.h"

namespace game {

// Hides the pause pop-up and lets time and sound run again.
class ContinuePlayButton : public MyButton {
 public:
  eng::Ref<eng::Canvas> popup_menu;

  void ClickButton() override;
  // The same without the click, for a pad's Start.
  void Resume();
};

}  // namespace game
