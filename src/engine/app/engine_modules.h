#pragma once

namespace eng {

class Engine;
class TypeRegistry;
struct AppOptions;

// Each engine area registers its component and asset types, and installs its subsystem into an
// engine. The application calls them in this order, which is also the order of the subsystems in
// each phase of the frame (input before UI, physics before drawing).
void RegisterInputTypes(TypeRegistry& registry);
void RegisterPhysicsTypes(TypeRegistry& registry);
void RegisterRenderTypes(TypeRegistry& registry);
void RegisterAnimationTypes(TypeRegistry& registry);
void RegisterAudioTypes(TypeRegistry& registry);
void RegisterUiTypes(TypeRegistry& registry);

void InstallInput(Engine& engine, const AppOptions& options);
void InstallUi(Engine& engine, const AppOptions& options);
void InstallPhysics(Engine& engine, const AppOptions& options);
void InstallAnimation(Engine& engine, const AppOptions& options);
void InstallRender(Engine& engine, const AppOptions& options);
void InstallAudio(Engine& engine, const AppOptions& options);

void RegisterEngineTypes(TypeRegistry& registry);
void InstallEngineModules(Engine& engine, const AppOptions& options);

}  // namespace eng
