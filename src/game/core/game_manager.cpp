#include "game/core/game_manager.h"

#include "engine/core/engine.h"
#include "game/core/save_load.h"

namespace game {

void GameManager::DoAwake() {
  eng::Engine& e = engine();
  e.display().vSyncCount = 0;
  e.display().targetFrameRate = target;
  e.display().neverSleep = true;
  _languageSettings = e.config().language == "ru" ? _rusSettings : _engSettings;
  _languageSettings->InitiateTxt();
  SaveLoad::Load();
}

void GameManager::Pause() { engine().time().timeScale = 0.0f; }

void GameManager::Play() {
  if (engine().time().timeScale == 0.0f) engine().time().timeScale = 1.0f;
}

void GameManager::NextLevel() {
  if (engine().audioPause()) engine().SetAudioPause(false);
  SaveLoad::SaveLevel();
  current_level += 1;
  max_level += 1;
  SaveLoad::Save();
  engine().LoadScene("mission");
}

void GameManager::SetGameSettings() { _DiffController.SetGameSettings(); }

}  // namespace game
