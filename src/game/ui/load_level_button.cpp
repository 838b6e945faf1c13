#include "game/ui/load_level_button.h"

#include "engine/core/world.h"
#include "game/core/game_manager.h"

namespace game {

void LoadLevelButton::ClickButton() {
  RaiseClick();
  engine().SetAudioPause(false);
  Invoke("LoadGame", kDelay);
  engine().time().timeScale = 1.0f;
}

void LoadLevelButton::ClickButtonWin() {
  RaiseClick();
  GameManager::Instance->current_level -= 1;
  engine().SetAudioPause(false);
  Invoke("LoadGame", kDelay);
  engine().time().timeScale = 1.0f;
}

void LoadLevelButton::ClickContinueGameButton() {
  RaiseClick();
  GameManager::Instance->current_level = GameManager::Instance->max_level;
  engine().time().timeScale = 1.0f;
  Invoke("LoadGame", kDelay);
}

void LoadLevelButton::LoadGame() { engine().LoadScene("Loading"); }

}  // namespace game
