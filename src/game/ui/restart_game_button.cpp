/*
 * Shows the story canvas, then hides the question canvas.
 */
#include "game/ui/restart_game_button.h"

namespace game {

void RestartGameButton::ClickButton() {
  RaiseClick();
  story_canvas->SetEnabled(true);
  question_canvas->SetEnabled(false);
}

}  // namespace game
