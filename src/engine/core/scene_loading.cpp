// Scenes: read through the installed scene source, checked, and committed in place of the world.
#include <cassert>

#include "engine/core/engine.h"
#include "engine/core/object_tree.h"

namespace eng {

// Only notes the request, so the calling code keeps its world. A second call before the request is
// taken up replaces the name.
void Engine::LoadScene(std::string name) {
  pendingScene_ = std::move(name);
  hasPendingScene_ = true;
}

// Looks through staged roots before they are committed. A component of a derived type counts too,
// through IsA, and one whose type is not registered is passed over.
bool Engine::HoldsComponent(const std::vector<GameObject*>& roots, const std::string& typeName) const {
  const TypeInfo* wanted = types_.Find(typeName);
  assert(wanted != nullptr && "a scene is asked to hold an unregistered type");
  bool found = false;
  for (GameObject* root : roots) {
    ForEachInTree(*root, [&](GameObject& o) {
      for (const auto& c : o.components_) {
        const TypeInfo* t = types_.TypeOf(*c);
        if (t != nullptr && t->IsA(*wanted)) found = true;
      }
    });
  }
  return found;
}

// The message is set first, so it stands when no source is installed; otherwise the source's Read
// reports through the same string.
bool Engine::ReadScene(const std::string& name, std::vector<GameObject*>& roots, std::string& error) {
  error = "no scene source is installed";
  return scenes_ != nullptr && scenes_->Read(*this, name, roots, error);
}

// The old scene must go before the roots are committed: UnloadScene destroys the parentless
// objects it finds in the world, and would take the new ones with them.
void Engine::CommitScene(const std::string& name, const std::vector<GameObject*>& roots) {
  UnloadScene();
  Commit(roots);
  activeScene_ = name;
  log_.Info("scene: " + name);
  Notify(SceneLoaded{name});
}

bool Engine::ReloadSceneNow(std::string& error,
                            const std::function<void(const std::vector<GameObject*>& roots)>& arrange) {
  const std::string name = activeScene_;  // a copy: committing sets activeScene_
  std::vector<GameObject*> roots;
  if (!ReadScene(name, roots, error)) return false;
  // The old world still stands here, so `arrange` can carry state from it to the staged roots.
  if (arrange) arrange(roots);
  CommitScene(name, roots);
  return true;
}

bool Engine::LoadSceneNow(const std::string& name, std::string* error, const std::vector<std::string>& mustHold) {
  std::vector<GameObject*> roots;
  std::string message;
  bool read = ReadScene(name, roots, message);
  for (std::size_t i = 0; read && i < mustHold.size(); ++i) {
    if (HoldsComponent(roots, mustHold[i])) continue;
    // The staged objects are discarded before the refusal, and clearing `read` ends the loop, so
    // the message names the first type not found.
    DiscardStaged(roots);
    message = "scene '" + name + "' holds no " + mustHold[i] + ", and the game cannot start without one";
    read = false;
  }
  if (!read) {
    log_.Error(message);
    if (error) *error = message;
    return false;
  }
  CommitScene(name, roots);
  return true;
}

void Engine::UnloadScene() {
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject* o = objects_[i];
    // Destroy is asked for roots only, and a root marked to survive loading stays in the world.
    if (o->parent_ == nullptr && !o->dontDestroyOnLoad_) Destroy(*o);
  }
  ProcessDestructions();
  FreeDeadEntries();
}

}  // namespace eng
