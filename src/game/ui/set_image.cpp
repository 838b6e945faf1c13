#include "game/ui/set_image.h"

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/ui/image.h"
#include "game/core/game_manager.h"

namespace game {

void SetImage::Start() {
  const LanguageSettings& table = *GameManager::Instance->_languageSettings;
  auto* render = engine().system<eng::RenderSystem>();
  if (render == nullptr || table._logo.empty()) return;
  try {
    GetComponent<eng::Image>()->sprite = eng::ResolveSprite(render->atlases(), table._logo, table.assetPath(), "", "_logo");
  } catch (const eng::ContentError& e) {
    // A table naming a missing logo leaves the image as the content drew it.
    engine().log().Error(e.what());
  }
}

}  // namespace game
