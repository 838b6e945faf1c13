/*
 * Looks texts up through the GameManager, so a missing manager or language table is tolerated;
 * ShowText assigns only when the value differs.
 */
#include "game/ui/screen_text.h"

#include "engine/ui/text.h"
#include "game/core/game_manager.h"

namespace game {

std::string ScreenText(std::string_view key) {
  GameManager* manager = GameManager::Instance.get();
  if (manager == nullptr || !manager->_languageSettings) return std::string(key);
  return std::string(manager->_languageSettings->Named(key));
}

void ShowText(eng::Text* text, const std::string& value) {
  if (text != nullptr && text->text != value) text->text = value;
}

}  // namespace game
