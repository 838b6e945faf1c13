/*
 * Adds the Input system to the engine, then loads the script and opens the recording if their
 * paths are set, turning a failure of either into a StartupError.
 */
#include "engine/input/input_setup.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/startup_error.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"

namespace eng {

void InstallInput(Engine& engine, const InputSetup& setup) {
  Input::Settings settings;
  settings.readPlatformEvents = setup.readPlatformEvents;
  settings.mouseAsFinger = setup.mouseAsFinger;
  settings.log = &engine.log();
  Input& input = engine.AddSystem(std::make_unique<Input>(settings));
  if (!setup.script.empty()) {
    try {
      input.Play(LoadInputScript(setup.script));
    } catch (const InputScriptError& e) {
      throw StartupError(std::string("input script: ") + e.what());
    }
  }
  if (!setup.record.empty()) {
    input.StartRecording(setup.record);
    std::string error;
    // Writing once right away makes an unwritable path fail here, not at a later flush in the
    // middle of the run.
    if (!input.FlushRecording(error)) {
      input.StopRecording();
      throw StartupError("input recording: " + error);
    }
  }
}

}  // namespace eng
