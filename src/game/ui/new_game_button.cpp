/*
 * Swaps canvases by their enabled state: both targets start hidden, and a click shows one of them
 * and hides the main menu.
 */
#include "game/ui/new_game_button.h"

#include "game/core/game_manager.h"

namespace game {

void NewGameButton::Start() {
  QuestionAboutNewGame->SetEnabled(false);
  StoryCanvas->SetEnabled(false);
}

void NewGameButton::ClickButton() {
  RaiseClick();
  // Level 0 is also the first level, so a player still on it gets no question.
  if (GameManager::Instance->current_level != 0) {
    QuestionAboutNewGame->SetEnabled(true);
  } else {
    StoryCanvas->SetEnabled(true);
  }
  MainMenu->SetEnabled(false);
}

}  // namespace game
