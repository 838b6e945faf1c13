/*
 * Creates the content services, fills the project settings and hands everything to the engine.
 * Settings and the scene reader are in place before ProvideContent makes the services reachable
 * through the engine. Other areas then add their scene readers through SceneFilesOf, which needs
 * InstallContent to have run.
 */
#include "engine/content/content_setup.h"

#include <cassert>
#include <memory>

#include "engine/content/asset_store.h"
#include "engine/content/content_files.h"
#include "engine/content/object_reader.h"
#include "engine/content/project_settings.h"
#include "engine/content/scene_files.h"
#include "engine/core/engine.h"

namespace eng {

namespace {
// Owns the content services for the engine's lifetime; the engine hands them out by reference.
class ContentServices : public Subsystem {
 public:
  ContentServices(Engine& engine, const std::string& root) : files(root), assets(engine), scenes(files) {}

  void JoinFrame(Engine& engine) {
    // Assets are let go on the engine's ending event rather than left to this object's destructor.
    engine.Listen<EngineEnding>([this](EngineEnding&) { assets.Clear(); });
  }

  // Must stay declared before `scenes`, which is constructed from it.
  ContentFiles files;
  ProjectSettings project;
  AssetStore assets;
  SceneFiles scenes;
};
}  // namespace

void InstallContent(Engine& engine, const std::string& root) {
  auto services = std::make_unique<ContentServices>(engine, root);
  // With an empty root or no project.json, the settings keep their defaults.
  if (!root.empty() && services->files.Exists("project.json")) {
    services->project.Load(services->files.ReadJson("project.json"), "project.json");
  }
  services->scenes.AddReader({"scenes", ".json", [](Engine& e, const std::string& path) { return ReadSceneFile(e, path); }});
  // The move empties `services`, so the returned reference is used from here on.
  ContentServices& s = engine.AddSystem(std::move(services));
  engine.ProvideContent(s.files, s.project, s.assets, s.scenes);
}

SceneFiles& SceneFilesOf(Engine& engine) {
  auto* services = engine.system<ContentServices>();
  assert(services != nullptr && "install the content area first");
  return services->scenes;
}

}  // namespace eng
