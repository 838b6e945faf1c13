#include "game/ui/assign_named_text.h"

#include "engine/ui/text.h"
#include "game/core/game_manager.h"

namespace game {

void AssignNamedText::Start() {
  GameManager* manager = GameManager::Instance.get();
  auto* text = GetComponent<eng::Text>();
  if (manager == nullptr || !manager->_languageSettings || text == nullptr) return;
  text->text = manager->_languageSettings->Named(key);
}

}  // namespace game
