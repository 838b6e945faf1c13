// The game's calls into the engine, handed to the engine's own work of the same names.
#include "engine/core/world.h"

#include "engine/core/engine.h"

namespace eng {

// The downcast holds because World's constructor is protected and the engine is the only class
// built on it.
Engine& World::self() { return static_cast<Engine&>(*this); }

// The engine's phases call steps with an Engine&. The wrapper owns the game's step and hands it
// the same object as a World&, so game code needs no engine header.
void World::JoinPhase(std::string_view phase, std::function<void(World&)> step) {
  self().JoinPhase(phase, [step = std::move(step)](Engine& e) { step(e); });
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  return self().CreateObject(std::move(name), parent);
}

// The common end of the AddComponent template: the header works out hooks and order from the
// concrete type, which is no longer known here.
void World::Adopt(GameObject& object, std::unique_ptr<Component> component, std::uint32_t hooks, int order) {
  self().AdoptComponent(object, std::move(component), hooks, order);
}

void World::Destroy(GameObject& object) { self().Destroy(object); }
void World::Destroy(Component& component) { self().Destroy(component); }
void World::DontDestroyOnLoad(GameObject& object) { self().DontDestroyOnLoad(object); }

GameObject& World::Instantiate(const GameObject& original, GameObject* parent) {
  return self().Instantiate(original, parent);
}
GameObject& World::Instantiate(const TemplateRef& original, GameObject* parent) {
  return self().Instantiate(original, parent);
}

// A const query cannot go through self(), which is non-const, so it takes EngineOf instead.
GameObject* World::FindObject(std::string_view name) const { return EngineOf(*this).FindObject(name); }

// The call reaches Engine's own member, which hides this one of the same name. Were that member
// removed, the call would come back here without end.
void World::LoadScene(std::string name) { self().LoadScene(std::move(name)); }
bool World::ReloadSceneNow(std::string& error,
                           const std::function<void(const std::vector<GameObject*>& roots)>& arrange) {
  return self().ReloadSceneNow(error, arrange);
}

void World::Invoke(Component& target, std::string_view op, float delay, float repeatRate) {
  self().Invoke(target, op, delay, repeatRate);
}
void World::CancelInvokes(Component& target) { self().CancelInvokes(target); }
// A Routine can only be moved; ownership of its coroutine frame passes on with it.
void World::StartRoutine(Component& owner, Routine routine) { self().StartRoutine(owner, std::move(routine)); }
void World::StopRoutines(Component& owner) { self().StopRoutines(owner); }

void World::SetAudioPause(bool paused) { self().SetAudioPause(paused); }

}  // namespace eng
