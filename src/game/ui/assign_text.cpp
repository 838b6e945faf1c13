#include "game/ui/assign_text.h"

#include "engine/ui/text.h"
#include "game/core/game_manager.h"

namespace game {

// Room for the text when the screen is made, so one shown later (the result screen, in a language
// whose texts are long) takes nothing from the heap then.
void AssignText::Prepare() {
  GameManager* manager = GameManager::Instance.get();
  auto* text = GetComponent<eng::Text>();
  if (manager == nullptr || !manager->_languageSettings || !manager->_languageSettings->initiated() || text == nullptr) {
    return;
  }
  try {
    text->Reserve(manager->_languageSettings->SetText(_textType).size());
  } catch (const LanguageSettings::MissingKey&) {
  }
}

void AssignText::Start() {
  try {
    GetComponent<eng::Text>()->text = GameManager::Instance->_languageSettings->SetText(_textType);
  } catch (const LanguageSettings::MissingKey&) {
    // A key without an entry: the text keeps what the content put there.
  }
}

}  // namespace game
