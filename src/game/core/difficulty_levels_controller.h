#pragma once
#include "engine/content/field_traits_fwd.h"
#include "engine/core/ref.h"
#include "game/core/game_settings.h"

namespace game {

// The difficulty selector, owned by the GameManager and edited in content as part of it.
struct DifficultyLevelsController {
  using ContentStruct = void;

  enum class DifficultyLevels { easy = 0, normal = 1, hard = 2 };

  DifficultyLevels currDiffLevel = DifficultyLevels::normal;
  eng::Ref<GameSettings> _easySettings;
  eng::Ref<GameSettings> _normalSettings;
  eng::Ref<GameSettings> _hardSettings;
  eng::Ref<GameSettings> _currSettings;

  // Normal for normal and for any value outside the three (a damaged store).
  void SetGameSettings() {
    switch (currDiffLevel) {
      case DifficultyLevels::easy: _currSettings = _easySettings; break;
      case DifficultyLevels::hard: _currSettings = _hardSettings; break;
      default: _currSettings = _normalSettings; break;
    }
  }
};

}  // namespace game

template <>
struct eng::EnumNames<game::DifficultyLevelsController::DifficultyLevels> {
  using L = game::DifficultyLevelsController::DifficultyLevels;
  static constexpr std::pair<const char*, L> values[] = {{"easy", L::easy}, {"normal", L::normal}, {"hard", L::hard}};
};
