/*
 * Chooses the sprite in Start; Prepare runs the same code early, but only once a GameManager
 * exists, and an empty sprite leaves the image unchanged.
 */
#include "game/ui/set_image.h"

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/core/game_manager.h"

namespace game {

void SetImage::Prepare() {
  if (GameManager::Instance) Start();
}

void SetImage::Start() {
  const LanguageSettings& table = *GameManager::Instance->_languageSettings;
  const eng::Sprite& picture = banner ? table._banner : table._logo;
  if (picture) GetComponent<eng::Image>()->sprite = picture;
}

}  // namespace game
