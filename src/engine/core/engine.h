#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/frame_profile.h"
#include "engine/core/scene_source.h"
#include "engine/core/scheduler.h"
#include "engine/core/world.h"

namespace eng {

class ComponentLists;
class FramePhases;
enum class Phase : std::size_t;

// The engine: owns the world of scene objects and runs the frame in its fixed order. The game
// sees it as a World (world.h); what is declared here besides is for the engine's areas, the
// application and tests: the frame, the phases, staging, and providing the areas' services.
class Engine final : public World {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();

  using World::types;
  TypeRegistry& types() { return types_; }

  // Grows with every object and component made: a stamp for what is known of objects' components.
  std::uint64_t creations() const { return nextSerial_; }
  // Services of the areas above the core, owned by their subsystems and handed over by their
  // set-up (content: files, project table, assets, scenes; storage: the store).
  void ProvideContent(ContentFiles& files, ProjectSettings& project, AssetStore& assets, SceneSource& scenes) {
    content_ = &files;
    project_ = &project;
    assets_ = &assets;
    scenes_ = &scenes;
  }

  // Subsystems, one per type, owned by the engine. A subsystem with a `JoinFrame(Engine&)` joins
  // the frame's phases and listens to notices there, as it is added.
  template <class S>
  S& AddSystem(std::unique_ptr<S> system) {
    S& ref = *system;
    systems_.push_back({typeid(S), std::move(system)});
    if constexpr (requires { ref.JoinFrame(*this); }) ref.JoinFrame(*this);
    return ref;
  }

  // Objects: the work behind World's calls of the same names.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  template <class T>
  T& AddComponent(GameObject& object);
  Component& AddComponent(GameObject& object, const TypeInfo& type);
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void DontDestroyOnLoad(GameObject& object);
  // A deep copy whose internal references point into the copy; runs creation and activation of
  // the copy's components inside the call when the copy is active.
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
  GameObject& Instantiate(const TemplateRef& original, GameObject* parent = nullptr);

  GameObject* FindObject(std::string_view name) const;

  // Scenes. LoadScene takes effect at the end of the frame; LoadSceneNow at once (start-up,
  // tests). A scene that fails to load is refused: the current one stays and the error is logged;
  // a refused LoadScene also ends the run with status 1.
  void LoadScene(std::string name);
  // `mustHold` names component types the scene is refused without (the first scene's manager).
  bool LoadSceneNow(const std::string& name, std::string* error = nullptr,
                    const std::vector<std::string>& mustHold = {});
  // World::ReloadSceneNow: the active scene read again, then put in place of the world.
  bool ReloadSceneNow(std::string& error,
                      const std::function<void(const std::vector<GameObject*>& roots)>& arrange = {});

  // Delayed calls and routines.
  void Invoke(Component& target, std::string_view op, float delay, float repeatRate);
  void CancelInvokes(Component& target);
  void StartRoutine(Component& owner, Routine routine);
  void StopRoutines(Component& owner);

  // The frame, phase by phase (see RunFrame).
  void RunFrame(float realDeltaTime);
  // A step of a subsystem in one of the frame's phases, named as RunFrame lists them: "events",
  // "physics" (once per physics step), "animation", "effects", "draw.gather", "draw.world",
  // "draw.ui", "draw.present", "draw.visibility", "end", or a phase of the components' own
  // ("starts", "update", "delayed", "lateUpdate"). A phase runs the engine's own work first, then
  // the steps in the order they joined.
  void JoinPhase(std::string_view phase, std::function<void(Engine&)> step);
  // Times every phase of every frame from now on (null: none). Subsystems time their own sections
  // inside a phase through it.
  void SetProfile(FrameProfile* profile) { profile_ = profile; }
  FrameProfile* profile() const { return profile_; }

  // Asks for a PNG of the last frame; false with a reason when nothing that draws could write it.
  bool WriteScreenshot(const std::string& path, std::string& error);

  void SetAudioPause(bool paused);

  // Runs the activation rules for one component after its object or enabled flag changed.
  void RefreshComponent(Component& c);
  void RefreshTree(GameObject& root);

 private:
  friend class World;
  friend class Staging;

  // Loaders build objects off-world first (staging.h), so a failure leaves nothing behind.
  GameObject& CreateStagedObject(std::string name, GameObject* parent);
  GameObject& CloneStaged(const GameObject& original, GameObject* stagedParent = nullptr);
  void DiscardStaged(const std::vector<GameObject*>& roots);
  void Commit(const std::vector<GameObject*>& roots);
  // The two halves of LoadSceneNow and ReloadSceneNow: ReadScene leaves the world alone;
  // CommitScene runs only between frames or at start-up.
  bool ReadScene(const std::string& name, std::vector<GameObject*>& roots, std::string& error);
  void CommitScene(const std::string& name, const std::vector<GameObject*>& roots);

  void AdoptComponent(GameObject& object, std::unique_ptr<Component> owned, std::uint32_t hooks, int order);
  void JoinOwnSteps();
  void BeginFrame(float realDeltaTime);
  void RunPhase(Phase phase, LapTimer& timer);
  void RunDrawing(LapTimer& timer);
  void RunPhysicsSteps(LapTimer& timer);
  void RunDueStarts();
  // Calls `Step` on each of `takers` that has started, is active and enabled, and is not being destroyed.
  template <void (Component::*Step)()>
  void RunEach(const std::vector<Component*>& takers);
  void EndFrame();

  bool HoldsComponent(const std::vector<GameObject*>& roots, const std::string& typeName) const;
  void Register(Component& c);
  void MergePendingComponents();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& c);
  void ProcessDestructions();
  void UnloadScene();
  void FreeObject(GameObject& object);
  void FreeDeadEntries();
  std::vector<GameObject*> CloneTree(const GameObject& original, CloneMap& map);

  SceneSource* scenes_ = nullptr;
  std::unique_ptr<FramePhases> phases_;
  Scheduler scheduler_;

  std::vector<std::unique_ptr<GameObject>> owned_;  // committed objects and staged ones
  std::unique_ptr<ComponentLists> lists_;           // what the core's phases walk
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::uint64_t nextSerial_ = 1;
  std::string pendingScene_;
  bool hasPendingScene_ = false;
  bool needsFree_ = false;
  FrameProfile* profile_ = nullptr;
};

// The engine behind a world, for the engine's own areas: the only world is an engine.
inline Engine& EngineOf(World& world) { return static_cast<Engine&>(world); }
inline const Engine& EngineOf(const World& world) { return static_cast<const Engine&>(world); }

template <class T>
T& Engine::AddComponent(GameObject& object) {
  static_assert(std::is_base_of_v<Component, T>);
  auto owned = std::make_unique<T>();
  T& c = *owned;
  AdoptComponent(object, std::move(owned), HooksOf<T>(), ExecutionOrderOf<T>());
  return c;
}

}  // namespace eng
