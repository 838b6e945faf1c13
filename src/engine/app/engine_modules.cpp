#include "engine/app/engine_modules.h"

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
  InstallInput(engine, options);
  InstallUi(engine, options);
  InstallPhysics(engine, options);
  InstallAnimation(engine, options);
  InstallRender(engine, options);
  InstallAudio(engine, options);
}

}  // namespace eng
