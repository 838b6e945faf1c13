#pragma once
#include "engine/core/component.h"
#include "game/core/language_settings.h"

namespace game {

// Fills the UI text on its object from the active language table before its first frame.
class AssignText : public eng::Component {
 public:
  LanguageSettings::TextInGame _textType = LanguageSettings::TextInGame::exit;

  void Prepare() override;
  void Start() override;
};

}  // namespace game
