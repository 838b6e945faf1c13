#include "game/core/scene_controller.h"

#include <algorithm>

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

// A level started by name (--scene, --watch) came without the loading screen, which goes by
// current_level: its win would otherwise advance whatever progress the store held (level_01 won
// from a store at level 9 opened the game's end).
void SceneController::FollowLevelInPlay(GameManager& manager) {
  const std::vector<std::string>& scenes = manager._scenes;
  const std::string& name = engine().activeScene();
  const int at = manager.current_level;
  if (at >= 0 && at < static_cast<int>(scenes.size()) && scenes[static_cast<std::size_t>(at)] == name) return;
  const auto found = std::find(scenes.begin(), scenes.end(), name);
  if (found != scenes.end()) manager.current_level = static_cast<int>(found - scenes.begin());
}

void SceneController::Start() {
  if (GameManager* manager = GameManager::Instance.get()) {
    SaveLoad::ReserveSaveKeys();
    FollowLevelInPlay(*manager);
  }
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
