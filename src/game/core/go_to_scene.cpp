#include "game/core/go_to_scene.h"

#include "engine/core/engine.h"

namespace game {

void GoToScene::Start() { engine().LoadScene(sceneName); }

}  // namespace game
