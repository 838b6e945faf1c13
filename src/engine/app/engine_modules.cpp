#include "engine/app/engine_modules.h"

#include "engine/app/app_options.h"
#include "engine/content/content_files.h"
#include "engine/core/engine.h"

namespace eng {

void RegisterEngineTypes(TypeRegistry& registry) {
  RegisterInputTypes(registry);
  RegisterPhysicsTypes(registry);
  RegisterRenderTypes(registry);
  RegisterAnimationTypes(registry);
  RegisterAudioTypes(registry);
  RegisterUiTypes(registry);
}

void InstallEngineModules(Engine& engine, const AppOptions& options) {
  engine.content().variants().touch = TouchControlsOn(options);
  InstallInput(engine, options);
  InstallUi(engine, options);
  InstallPhysics(engine, options);
  InstallAnimation(engine, options);
  InstallRender(engine, options);
  InstallAudio(engine, options);
}

}  // namespace eng
