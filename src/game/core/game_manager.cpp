/*
 * Sets up the running game and then keeps its state. At start-up it fixes the display, applies the
 * stored settings, picks a language table and loads the saved progress. Later calls stop and
 * restart time, store a change of window mode, or move on to the next level through the "mission"
 * scene.
 */
#include "game/core/game_manager.h"

#include "engine/core/world.h"
#include "engine/storage/key_value_store.h"
#include "game/core/save_load.h"
#include "game/settings/player_settings.h"

namespace game {

void GameManager::DoAwake() {
  eng::World& e = engine();
  e.display().vSyncCount = 0;
  e.display().targetFrameRate = target;
  e.display().neverSleep = true;
  const PlayerSettings settings = ReadPlayerSettings(e.store());
  startSettings = settings;
  // LateUpdate compares the window with this copy, so it writes to the store only on a change.
  savedFullscreen_ = settings.fullscreen;
  ApplyStartSettings(e, settings);
  // The player's pick stands over the system's language; --lang over both.
  std::string language = ChosenLanguageCode(settings.language);
  if (language.empty() || e.config().languageGiven) language = e.config().language;
  const bool russian = language == "ru";
  _languageSettings = russian ? _rusSettings : _engSettings;
  if (_languageSettings) {
    _languageSettings->InitiateTxt();
  } else {
    e.log().Error("GameManager on '" + gameObject().Path() + "': field '" + (russian ? "_rusSettings" : "_engSettings") +
                  "' names no language table; texts stay as the scenes wrote them");
  }
  // Load reaches this object through Instance, which Awake sets before it calls DoAwake.
  SaveLoad::Load();
}

void GameManager::LateUpdate() {
  // F11 and Alt+Enter flip the window without the settings screen; what is shown is what is kept.
  const bool shown = engine().display().fullscreen;
  if (shown == savedFullscreen_) return;
  savedFullscreen_ = shown;
  engine().store().Set(kFullscreenKey, shown ? 1 : 0);
}

void GameManager::Pause() { engine().time().timeScale = 0.0f; }

void GameManager::Play() {
  // Only an exact zero is lifted; a scale such as 0.5 stays as it is.
  if (engine().time().timeScale == 0.0f) engine().time().timeScale = 1.0f;
}

void GameManager::NextLevel() {
  if (engine().audioPause()) engine().SetAudioPause(false);
  // SaveLevel builds its key from current_level, so it runs before the increment: at 3 it marks
  // "level3", and Save then stores 4.
  SaveLoad::SaveLevel();
  current_level += 1;
  max_level += 1;
  SaveLoad::Save();
  engine().LoadScene("mission");
}

void GameManager::SetGameSettings() { _DiffController.SetGameSettings(); }

}  // namespace game
