#include "game/ui/load_level_button.h"

#include "engine/core/world.h"
#include "game/core/game_manager.h"
#include "game/core/scene_controller.h"

namespace game {

bool LoadLevelButton::TakeClick() {
  if (clicked_) return false;
  clicked_ = true;
  return true;
}

void LoadLevelButton::ClickButton() {
  if (!TakeClick()) return;
  RaiseClick();
  // Replay from a pause in the outcome's second: the time the button lets run would bring the
  // result first, and a won one would make this load the next level.
  if (SceneController* level = SceneController::Instance.get()) level->DropPendingOutcome();
  engine().SetAudioPause(false);
  Invoke("LoadGame", kDelay);
  engine().time().timeScale = 1.0f;
}

void LoadLevelButton::ClickButtonWin() {
  if (!TakeClick()) return;
  RaiseClick();
  GameManager::Instance->current_level -= 1;
  engine().SetAudioPause(false);
  Invoke("LoadGame", kDelay);
  engine().time().timeScale = 1.0f;
}

void LoadLevelButton::ClickContinueGameButton() {
  if (!TakeClick()) return;
  RaiseClick();
  GameManager::Instance->current_level = GameManager::Instance->max_level;
  engine().time().timeScale = 1.0f;
  Invoke("LoadGame", kDelay);
}

void LoadLevelButton::LoadGame() { engine().LoadScene("Loading"); }

}  // namespace game
