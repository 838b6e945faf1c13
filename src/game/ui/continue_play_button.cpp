/*
 * Ends a pause by hiding the pop-up, resuming sound and setting the time scale to exactly 1.
 */
#include "game/ui/continue_play_button.h"

#include "engine/core/world.h"

namespace game {

void ContinuePlayButton::ClickButton() {
  RaiseClick();
  Resume();
}

void ContinuePlayButton::Resume() {
  popup_menu->SetEnabled(false);
  engine().SetAudioPause(false);
  engine().time().timeScale = 1.0f;
}

}  // namespace game
