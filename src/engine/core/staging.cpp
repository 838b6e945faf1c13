/*
 * Passes each request straight to the engine's own staging functions and keeps no state, so a
 * reader can build, copy, discard or commit off-world objects through this one narrow class.
 */
#include "engine/core/staging.h"

#include "engine/core/engine.h"

namespace eng {

GameObject& Staging::CreateObject(Engine& engine, std::string name, GameObject* parent) {
  return engine.CreateStagedObject(std::move(name), parent);
}

GameObject& Staging::Clone(Engine& engine, const GameObject& original, GameObject* stagedParent) {
  return engine.CloneStaged(original, stagedParent);
}

void Staging::Discard(Engine& engine, const std::vector<GameObject*>& roots) { engine.DiscardStaged(roots); }

void Staging::Commit(Engine& engine, const std::vector<GameObject*>& roots) { engine.Commit(roots); }

}  // namespace eng
