/*
 * Asks the engine for the scene named in sceneName when the component starts.
 */
#include "game/core/go_to_scene.h"

#include "engine/core/world.h"

namespace game {

void GoToScene::Start() { engine().LoadScene(sceneName); }

}  // namespace game
