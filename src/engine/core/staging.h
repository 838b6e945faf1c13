#pragma once
#include <string>
#include <vector>

namespace eng {

class Engine;
class GameObject;

// Objects built off-world first, so a reader that fails leaves nothing behind: the readers of
// scenes, templates and maps (content, tiled) make and copy them here, then commit or discard
// the whole file at once. Nothing else may include this (the include check says so).
class Staging {
 public:
  static GameObject& CreateObject(Engine& engine, std::string name, GameObject* parent);
  // A copy that is not yet part of the world.
  static GameObject& Clone(Engine& engine, const GameObject& original, GameObject* stagedParent = nullptr);
  static void Discard(Engine& engine, const std::vector<GameObject*>& roots);
  static void Commit(Engine& engine, const std::vector<GameObject*>& roots);
};

}  // namespace eng
