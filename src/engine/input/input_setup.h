#pragma once
#include <string>

namespace eng {

class Engine;

// What the input area reads at start-up.
struct InputSetup {
  bool readPlatformEvents = false;  // windowed runs; headless ones hear only the script
  bool mouseAsFinger = false;       // phone mode
  std::string script;               // an input script to play, or empty
  std::string record;               // a file to record the run's input into, or empty
};

// Input has no component types. Throws StartupError on a bad script or a recording file that
// cannot be written, so the run stops before its first frame.
void InstallInput(Engine& engine, const InputSetup& setup);

}  // namespace eng
