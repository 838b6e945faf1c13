#include "game/ui/assign_named_text.h"

#include "engine/ui/text.h"
#include "game/core/game_manager.h"

namespace game {

// Room for the text when the screen is made, as AssignText does.
void AssignNamedText::Prepare() {
  GameManager* manager = GameManager::Instance.get();
  auto* text = GetComponent<eng::Text>();
  if (manager == nullptr || !manager->_languageSettings || text == nullptr) return;
  text->Reserve(manager->_languageSettings->Named(key).size());
}

void AssignNamedText::Start() {
  GameManager* manager = GameManager::Instance.get();
  auto* text = GetComponent<eng::Text>();
  if (manager == nullptr || !manager->_languageSettings || text == nullptr) return;
  const LanguageSettings& table = *manager->_languageSettings;
  // A key the table lacks shows as it stands: say where, or a text added to one table only goes unseen.
  if (!table.HasNamed(key)) {
    engine().log().Warning(table.assetPath() + ": _screenTexts has no text for '" + key + "' (asked by " +
                           gameObject().Path() + "'s AssignNamedText, which shows the key)");
  }
  text->text = table.Named(key);
}

}  // namespace game
