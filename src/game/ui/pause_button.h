#pragma once
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "game/ui/my_button.h"

namespace game {

// Stops game time and all sound and shows the pause pop-up.
class PauseButton : public MyButton {
 public:
  eng::Ref<eng::Canvas> popup_menu;

  void Start() override;
  void ClickButton() override;
  // The pause without the click, for pausing that no button press asked for (a pad's Start, a pad
  // unplugged, the app going to the background).
  void Pause();

 private:
  bool toldNoPopup_ = false;
};

}  // namespace game
