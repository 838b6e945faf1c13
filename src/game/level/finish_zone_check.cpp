/*
 * Searches the object trees of a scene and throws when they hold a SceneController but no
 * WinZoneController.
 */
#include "game/level/finish_zone_check.h"

#include <algorithm>

#include "engine/content/content_error.h"
#include "engine/core/game_object.h"
#include "game/core/scene_controller.h"
#include "game/level/win_zone_controller.h"

namespace game {

namespace {
// True as soon as one root yields a T; an empty list gives false, so a scene without roots passes
// the check.
template <class T>
bool Holds(const std::vector<eng::GameObject*>& roots) {
  return std::any_of(roots.begin(), roots.end(),
                     [](const eng::GameObject* root) { return root->GetComponentInChildren<T>() != nullptr; });
}
}  // namespace

void CheckLevelHasFinish(const std::string& file, const std::vector<eng::GameObject*>& roots) {
  // A scene without a SceneController leaves at the first test, before any search for a finish
  // zone.
  if (!Holds<SceneController>(roots) || Holds<WinZoneController>(roots)) return;
  throw eng::ContentError(file, "", "",
                          "the level has no finish zone (a zone whose \"components\" name WinZoneController, or "
                          "a template that carries one), so it can never be won");
}

}  // namespace game
