#include <memory>

#include "engine/app/app_options.h"
#include "engine/app/engine_modules.h"
#include "engine/app/startup_error.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"

namespace eng {

// Input has no component types of its own.
void RegisterInputTypes(TypeRegistry&) {}

// A bad input script or a recording file that cannot be written stops the run before its first
// frame.
void InstallInput(Engine& engine, const AppOptions& options) {
  Input::Settings settings;
  settings.readPlatformEvents = !options.headless;
  settings.mouseAsFinger = options.phone;
  settings.log = &engine.log();
  Input& input = engine.AddSystem(std::make_unique<Input>(settings));
  if (!options.inputScript.empty()) {
    try {
      input.Play(LoadInputScript(options.inputScript));
    } catch (const InputScriptError& e) {
      throw StartupError(std::string("input script: ") + e.what());
    }
  }
  if (!options.recordInput.empty()) {
    input.StartRecording(options.recordInput);
    std::string error;
    if (!input.FlushRecording(error)) {
      input.StopRecording();
      throw StartupError("input recording: " + error);
    }
  }
}

}  // namespace eng
