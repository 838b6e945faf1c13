#pragma once
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "game/ui/my_button.h"

namespace game {

// Swaps one menu canvas for another ("no", "back").
class CloseCanvasButton : public MyButton {
 public:
  eng::Ref<eng::Canvas> closingCanvas;
  eng::Ref<eng::Canvas> openingCanvas;

  void ClickButton() override;
};

}  // namespace game
