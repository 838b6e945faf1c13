#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {
class GameObject;
}

namespace game {

// Refuses a scene whose GameManager lists a level the content does not have: the game would come
// to it only when the level before it is won. Throws a ContentError naming `file` (the scene's
// file), the manager's object and "_scenes". `known` tells whether a scene of that name exists.
void CheckLevelList(const std::string& file, const std::vector<eng::GameObject*>& roots,
                    const std::function<bool(const std::string&)>& known);

}  // namespace game
