#include "game/ui/assign_text.h"

#include "engine/ui/text.h"
#include "game/core/game_manager.h"

namespace game {

void AssignText::Start() {
  try {
    GetComponent<eng::Text>()->text = GameManager::Instance->_languageSettings->SetText(_textType);
  } catch (const LanguageSettings::MissingKey&) {
    // A key without an entry: the text keeps what the content put there.
  }
}

}  // namespace game
