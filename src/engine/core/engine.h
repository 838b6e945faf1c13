#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/display_settings.h"
#include "engine/core/frame_profile.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/notice_board.h"
#include "engine/core/notices.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene_source.h"
#include "engine/core/scheduler.h"
#include "engine/core/subsystem.h"
#include "engine/core/template_ref.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"

namespace eng {

class AssetStore;
class ContentFiles;
class FramePhases;
enum class Phase : std::size_t;
class KeyValueStore;
class ProjectSettings;

struct EngineConfig {
  std::uint64_t seed = 1;
  // Read by the set-up of the content and storage areas, not by the core.
  std::string contentRoot;  // folder holding project.json, scenes/, levels/, ...; empty: no content
  std::string dataDir;      // folder of the persistent store; empty: the store lives in memory only
  bool headless = true;
  std::string language;     // the device's language ("ru", "en", ...), or "" when unknown
  bool languageGiven = false;  // the command line chose `language`, over any choice the game saved
};

// The engine: owns the world of scene objects and runs the frame in its fixed order.
class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const EngineConfig& config() const { return config_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Logger& log() { return log_; }
  TypeRegistry& types() { return types_; }
  const TypeRegistry& types() const { return types_; }
  DisplaySettings& display() { return display_; }

  // Services of the areas above the core, owned by their subsystems and handed over by their
  // set-up (content: files, project table, assets, scenes; storage: the store).
  ProjectSettings& project() { return *project_; }
  const ProjectSettings& project() const { return *project_; }
  // Grows with every object and component made: a stamp for what is known of objects' components.
  std::uint64_t creations() const { return nextSerial_; }
  ContentFiles& content() { return *content_; }
  AssetStore& assets() { return *assets_; }
  const AssetStore& assets() const { return *assets_; }
  KeyValueStore& store() { return *store_; }
  void ProvideContent(ContentFiles& files, ProjectSettings& project, AssetStore& assets, SceneSource& scenes) {
    content_ = &files;
    project_ = &project;
    assets_ = &assets;
    scenes_ = &scenes;
  }
  void ProvideStore(KeyValueStore& store) { store_ = &store; }

  // Subsystems, one per type, owned by the engine. A subsystem with a `JoinFrame(Engine&)` joins
  // the frame's phases and listens to notices there, as it is added.
  template <class S>
  S& AddSystem(std::unique_ptr<S> system) {
    S& ref = *system;
    systems_.push_back({typeid(S), std::move(system)});
    if constexpr (requires { ref.JoinFrame(*this); }) ref.JoinFrame(*this);
    return ref;
  }
  template <class S>
  S* system() const {
    for (const auto& entry : systems_) {
      if (entry.type == typeid(S)) return static_cast<S*>(entry.system.get());
    }
    return nullptr;
  }

  // Objects.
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
  // A copy that is not yet part of the world, for loaders that commit a whole file at once.
  GameObject& CloneStaged(const GameObject& original, GameObject* stagedParent = nullptr);

  // The first live component of a type: first in creation order whose object is active and not
  // marked for destruction.
  template <class T>
  T* FindFirst() const {
    for (Component* c : byCreation_) {
      if (c->pendingDestroy_ || !c->owner_->committed_ || !c->owner_->activeInHierarchy()) continue;
      if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
  }
  // First active committed object with this name.
  GameObject* FindObject(std::string_view name) const;
  const std::vector<GameObject*>& objects() const { return objects_; }

  // Scenes. LoadScene takes effect at the end of the frame; LoadSceneNow at once (start-up,
  // tests). A scene that fails to load is refused: the current one stays and the error is logged.
  void LoadScene(std::string name);
  // `mustHold` names component types the scene is refused without (the first scene's manager).
  bool LoadSceneNow(const std::string& name, std::string* error = nullptr,
                    const std::vector<std::string>& mustHold = {});
  const std::string& activeScene() const { return activeScene_; }
  // The two halves of LoadSceneNow, for a caller that looks at a scene before it replaces the
  // world (a level reloaded while it is edited). ReadScene leaves the world alone; CommitScene
  // runs only where LoadSceneNow may: between frames (a subsystem's EndFrame) or at start-up.
  bool ReadScene(const std::string& name, std::vector<GameObject*>& roots, std::string& error);
  void CommitScene(const std::string& name, const std::vector<GameObject*>& roots);

  // Loaders build objects off-world first, so a failure leaves nothing behind.
  GameObject& CreateStagedObject(std::string name, GameObject* parent);
  void DiscardStaged(const std::vector<GameObject*>& roots);
  void Commit(const std::vector<GameObject*>& roots);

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

  // How the engine's areas tell each other what happened (notices.h): every listener of the
  // notice's kind hears it, in the order they listened.
  template <class N>
  void Listen(std::function<void(N&)> listener) {
    notices_.Listen<N>(std::move(listener));
  }
  template <class N>
  void Notify(N& notice) {
    notices_.Notify(notice);
  }
  template <class N>
  void Notify(N&& notice) {
    notices_.Notify(notice);
  }

  // Asks for a PNG of the last frame; false with a reason when nothing that draws could write it.
  bool WriteScreenshot(const std::string& path, std::string& error);

  void SetAudioPause(bool paused);
  bool audioPause() const { return audioPause_; }

  void Quit(int status = 0) {
    quitRequested_ = true;
    exitStatus_ = status;
  }
  bool quitRequested() const { return quitRequested_; }
  int exitStatus() const { return exitStatus_; }

  // Runs the activation rules for one component after its object or enabled flag changed.
  void RefreshComponent(Component& c);
  void RefreshTree(GameObject& root);

 private:
  struct SystemEntry {
    std::type_index type;
    std::unique_ptr<Subsystem> system;
  };

  void JoinOwnSteps();
  void BeginFrame(float realDeltaTime);
  void RunPhase(Phase phase, LapTimer& timer);
  void RunDrawing(LapTimer& timer);
  void RunPhysicsSteps(LapTimer& timer);
  void RunDueStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void RunLateUpdates();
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

  EngineConfig config_;
  Time time_;
  Random random_;
  Logger log_;
  TypeRegistry types_;
  DisplaySettings display_;
  ProjectSettings* project_ = nullptr;
  ContentFiles* content_ = nullptr;
  AssetStore* assets_ = nullptr;
  SceneSource* scenes_ = nullptr;
  KeyValueStore* store_ = nullptr;
  std::vector<SystemEntry> systems_;
  std::unique_ptr<FramePhases> phases_;
  NoticeBoard notices_;
  Scheduler scheduler_;

  std::vector<std::unique_ptr<GameObject>> owned_;  // committed objects and staged ones
  std::vector<GameObject*> objects_;                // committed, in creation order
  std::vector<Component*> byCreation_;              // committed components, creation order
  std::vector<Component*> ordered_;                 // by execution order, then creation
  std::vector<Component*> pending_;                 // committed, not yet merged into ordered_
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::uint64_t nextSerial_ = 1;
  std::string activeScene_;
  std::string pendingScene_;
  bool hasPendingScene_ = false;
  bool audioPause_ = false;
  bool quitRequested_ = false;
  int exitStatus_ = 0;
  bool needsFree_ = false;
  FrameProfile* profile_ = nullptr;
};

template <class T>
T& Engine::AddComponent(GameObject& object) {
  static_assert(std::is_base_of_v<Component, T>);
  auto owned = std::make_unique<T>();
  T& c = *owned;
  c.owner_ = &object;
  c.hooks_ = HooksOf<T>();
  c.order_ = ExecutionOrderOf<T>();
  c.serial_ = nextSerial_++;
  object.components_.push_back(std::move(owned));
  if (object.committed_) {
    Register(c);
    c.Prepare();
    RefreshComponent(c);
  }
  return c;
}

template <class T>
T& GameObject::AddComponent() {
  return engine_->AddComponent<T>(*this);
}

}  // namespace eng
