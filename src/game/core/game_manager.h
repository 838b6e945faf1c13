#pragma once
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/core/difficulty_levels_controller.h"
#include "game/core/generic_singleton.h"
#include "game/core/language_settings.h"
#include "game/level/fall_guard.h"
#include "game/settings/player_settings.h"

namespace game {

// The one game-wide manager: level list, current and furthest level, difficulty, language.
class GameManager : public GenericSingletonClass<GameManager> {
 public:
  int current_level = 0;
  int max_level = 0;
  DifficultyLevelsController _DiffController;
  eng::Ref<LanguageSettings> _languageSettings;
  eng::Ref<LanguageSettings> _rusSettings;
  eng::Ref<LanguageSettings> _engSettings;
  std::vector<std::string> _scenes;
  int target = 60;
  // The player's settings as this run started: the language stays so until the
  // next start, whatever the settings screen saves.
  PlayerSettings startSettings;

  void DoAwake() override;
  // It lives through every level, so the floor under them is its to keep.
  void FixedUpdate() override { fallGuard_.Step(engine()); }
  // After the updates: F11 in the menu's demo ends it there, and what it flipped is the player's,
  // kept in the player's store once the demo has handed it back.
  void LateUpdate() override;
  void Pause();
  void Play();
  void NextLevel();
  void SetGameSettings();
  const FallGuard& fallGuard() const { return fallGuard_; }

 private:
  FallGuard fallGuard_;
  bool savedFullscreen_ = false;
};

}  // namespace game
