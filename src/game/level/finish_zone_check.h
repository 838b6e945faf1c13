#pragma once
#include <string>
#include <vector>

namespace eng {
class GameObject;
}

namespace game {

// Refuses a level (a scene with a SceneController) that holds no finish zone, which could never be
// won: throws a ContentError naming `file`, the scene's file. Other scenes pass.
void CheckLevelHasFinish(const std::string& file, const std::vector<eng::GameObject*>& roots);

}  // namespace game
