#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/display_settings.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/notice_board.h"
#include "engine/core/notices.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/subsystem.h"
#include "engine/core/template_ref.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"

namespace eng {

class AssetStore;
class ContentFiles;
class Engine;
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

// The engine as the game sees it: objects and components, time, delayed calls and routines, scene
// loading, queries, notices and the areas' services. Running the frame, staging objects off-world
// and providing the areas are the engine's own (engine.h), which the game does not include.
class World {
 public:
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  const EngineConfig& config() const { return config_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Logger& log() { return log_; }
  const TypeRegistry& types() const { return types_; }
  DisplaySettings& display() { return display_; }
  const DisplaySettings& display() const { return display_; }

  // The areas' services (content: files, project table, assets; storage: the store).
  ProjectSettings& project() { return *project_; }
  const ProjectSettings& project() const { return *project_; }
  ContentFiles& content() { return *content_; }
  AssetStore& assets() { return *assets_; }
  const AssetStore& assets() const { return *assets_; }
  KeyValueStore& store() { return *store_; }
  // Puts another store in place of the one in use (the menu's demo plays on a throw-away copy).
  void ProvideStore(KeyValueStore& store) { store_ = &store; }

  // An area's subsystem, for queries (null when the area is not installed).
  template <class S>
  S* system() const {
    for (const auto& entry : systems_) {
      if (entry.type == typeid(S)) return static_cast<S*>(entry.system.get());
    }
    return nullptr;
  }
  // A service of the game's own, owned by the engine; its `JoinFrame(World&)`, if it has one,
  // joins the frame's phases there.
  template <class S>
  S& AddSystem(std::unique_ptr<S> system) {
    S& ref = *system;
    systems_.push_back({typeid(S), std::move(system)});
    if constexpr (requires { ref.JoinFrame(*this); }) ref.JoinFrame(*this);
    return ref;
  }
  // A step of a game service in one of the frame's phases, by name ("events", "update", "end", ...:
  // the list is in Engine::RunFrame).
  void JoinPhase(std::string_view phase, std::function<void(World&)> step);

  // Objects.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  template <class T>
  T& AddComponent(GameObject& object) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>();
    T& c = *owned;
    Adopt(object, std::move(owned), HooksOf<T>(), ExecutionOrderOf<T>());
    return c;
  }
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void DontDestroyOnLoad(GameObject& object);
  // A deep copy whose internal references point into the copy; runs creation and activation of
  // the copy's components inside the call when the copy is active.
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
  GameObject& Instantiate(const TemplateRef& original, GameObject* parent = nullptr);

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

  // Scenes. LoadScene takes effect at the end of the frame; a scene that fails to load is refused:
  // the current one stays, the error is logged and the run ends with status 1.
  void LoadScene(std::string name);
  const std::string& activeScene() const { return activeScene_; }
  // Reads the scene again and puts it in place of the world at once, after `arrange` has seen
  // its objects (a level edited while it runs keeps its hero where it stood). False, with the
  // world as it was, when it cannot be read. Only between frames: a service's "end" step.
  bool ReloadSceneNow(std::string& error,
                      const std::function<void(const std::vector<GameObject*>& roots)>& arrange = {});

  // Delayed calls and routines.
  void Invoke(Component& target, std::string_view op, float delay, float repeatRate);
  void CancelInvokes(Component& target);
  void StartRoutine(Component& owner, Routine routine);
  void StopRoutines(Component& owner);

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

  void SetAudioPause(bool paused);
  bool audioPause() const { return audioPause_; }

  void Quit(int status = 0) {
    quitRequested_ = true;
    exitStatus_ = status;
  }
  bool quitRequested() const { return quitRequested_; }
  int exitStatus() const { return exitStatus_; }

 protected:
  // Only the engine is a world.
  explicit World(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {}
  ~World() = default;

  struct SystemEntry {
    std::type_index type;
    std::unique_ptr<Subsystem> system;
  };

  EngineConfig config_;
  Time time_;
  Random random_;
  Logger log_;
  TypeRegistry types_;
  DisplaySettings display_;
  ProjectSettings* project_ = nullptr;
  ContentFiles* content_ = nullptr;
  AssetStore* assets_ = nullptr;
  KeyValueStore* store_ = nullptr;
  std::vector<SystemEntry> systems_;
  NoticeBoard notices_;
  std::vector<GameObject*> objects_;    // committed, in creation order
  std::vector<Component*> byCreation_;  // committed components, creation order
  std::string activeScene_;
  bool audioPause_ = false;
  bool quitRequested_ = false;
  int exitStatus_ = 0;

 private:
  Engine& self();
  void Adopt(GameObject& object, std::unique_ptr<Component> component, std::uint32_t hooks, int order);
};

template <class T>
T& GameObject::AddComponent() {
  return engine().AddComponent<T>(*this);
}

}  // namespace eng
