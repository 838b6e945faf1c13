#include "game/core/scene_controller.h"

#include "engine/core/world.h"
#include "game/ads/advert_controller.h"
#include "game/core/game_manager.h"
#include "game/core/save_load.h"
#include "game/player/player_health_behaviour.h"

namespace game {

void SceneController::DoAwake() {
  PlayerHealthBehaviour::SubscribeDeath(PlayerHealthBehaviour::DeathHandler::Of<&SceneController::LevelIsFailed>(this));
}

void SceneController::OnDestroy() {
  PlayerHealthBehaviour::UnsubscribeDeath(
      PlayerHealthBehaviour::DeathHandler::Of<&SceneController::LevelIsFailed>(this));
}

void SceneController::Start() {
  if (GameManager::Instance.get() != nullptr) SaveLoad::ReserveSaveKeys();
  _levelHasStarted.Raise();
}

// A second outcome would advance the progress again or put a second screen beside the first.
bool SceneController::TakeOutcome() {
  if (outcome_) return false;
  outcome_ = true;
  return true;
}

void SceneController::LevelIsWon() {
  if (TakeOutcome()) Invoke("DoLevelWon", kOutcomeDelay);
}

void SceneController::LevelIsFailed() {
  if (TakeOutcome()) Invoke("DoLevelFailed", kOutcomeDelay);
}

// A pause in the frame the second runs out comes before its call: the screen then waits for the
// game to go on, as it does for a pause within the second, rather than come up under the pop-up
// with its count stopped.
bool SceneController::HeldByPause(const char* op) {
  if (engine().time().timeScale != 0.0f) return false;
  Invoke(op, kHeldStep);
  return true;
}

void SceneController::DoLevelWon() {
  if (HeldByPause("DoLevelWon")) return;
  if (won_canvas) won_canvas->gameObject().SetActive(true);
  // A level opened on its own in a test has no manager: nothing to advance or save.
  GameManager* manager = GameManager::Instance.get();
  if (manager != nullptr) {
    manager->current_level = manager->current_level + 1;
    manager->max_level = manager->current_level;
  }
  HideUICanvas();
  if (manager != nullptr) SaveLoad::Save();
  advertController::ShowBanner();
  _levelHasBeenWon.Raise();
}

void SceneController::DoLevelFailed() {
  if (HeldByPause("DoLevelFailed")) return;
  HideUICanvas();
  if (failed_canvas) failed_canvas->gameObject().SetActive(true);
  advertController::ShowBanner();
  _levelHasBeenFailed.Raise();
}

void SceneController::HideUICanvas() {
  if (eng::GameObject* ui = engine().FindObject("UICanvas")) {
    if (auto* canvas = ui->GetComponent<eng::Canvas>()) canvas->SetEnabled(false);
  }
}

}  // namespace game
