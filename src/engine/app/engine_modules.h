#pragma once
#include <memory>

#include "engine/audio/audio_output.h"

namespace eng {

class Engine;
class TypeRegistry;
struct AppOptions;
struct EngineConfig;

// The one place that knows every engine area: it registers their types and installs them in this
// order, which is also the order of the subsystems in each phase of the frame (input before UI,
// physics before drawing).
void RegisterEngineTypes(TypeRegistry& registry);

// An engine on its content folder and its store, with no other area installed yet. Throws
// ContentError when project.json is bad.
std::unique_ptr<Engine> CreateEngine(const EngineConfig& config);

// Every area, set up from the command line, and wired to each other (debug lines to the drawing,
// fingers to the view). Throws StartupError or ContentError. A given `soundOutput` takes the place
// of the one the options would choose, so a test can listen to what the game plays.
void InstallEngineModules(Engine& engine, const AppOptions& options, std::unique_ptr<AudioOutput> soundOutput = nullptr);

}  // namespace eng
