/*
 * Looks for a manager under each root object and asks `known` about its levels in list order,
 * throwing at the first unknown name. Roots without a manager and empty lists pass.
 */
#include "game/core/level_list_check.h"

#include "engine/content/content_error.h"
#include "engine/core/game_object.h"
#include "game/core/game_manager.h"

namespace game {

void CheckLevelList(const std::string& file, const std::vector<eng::GameObject*>& roots,
                    const std::function<bool(const std::string&)>& known) {
  for (const eng::GameObject* root : roots) {
    const GameManager* manager = root->GetComponentInChildren<GameManager>();
    if (manager == nullptr) continue;
    for (std::size_t i = 0; i < manager->_scenes.size(); ++i) {
      const std::string& level = manager->_scenes[i];
      if (known(level)) continue;
      // The index counts from zero, so a bad third entry is reported as "_scenes[2]".
      throw eng::ContentError(file, manager->gameObject().Path(), "_scenes[" + std::to_string(i) + "]",
                              "unknown scene '" + level + "' (no scenes/" + level + ".json or levels/" + level +
                                  ".tmj)");
    }
  }
}

}  // namespace game
