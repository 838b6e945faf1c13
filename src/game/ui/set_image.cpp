#include "game/ui/set_image.h"

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/core/game_manager.h"

namespace game {

void SetImage::Start() {
  const LanguageSettings& table = *GameManager::Instance->_languageSettings;
  if (table._logo) GetComponent<eng::Image>()->sprite = table._logo;
}

}  // namespace game
