#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// The command line of the executable.
struct AppOptions {
  bool headless = false;          // no window, no sound device, a fixed real step of 1/60 s
  std::optional<std::uint64_t> frames;  // stop after N frames with status 0
  std::string scene;              // go to this scene right after start-up
  std::uint64_t seed = 1;
  std::string dataDir;            // the store's folder; default: the platform's preference path
  std::string lang;               // "ru" or "en"; default: the device's language
  std::string dumpState;          // write the state as JSON here at exit
  std::string screenshot;         // write the last frame as PNG here at exit
  std::string profile;            // write the time of every frame's phases here
  std::string audioOut;           // mix the sound into memory (OpenAL Soft's loopback) and write it here as WAV at exit
  std::string inputScript;        // play input from this file
  std::string recordInput;        // record live input to this file
  std::string contentRoot;        // default: found beside the executable or in the source tree
  bool touch = false;             // show the on-screen controls
  bool phone = false;             // a 20:9 phone-shaped view, touch controls, clicks as fingers
  std::string renderer;           // windowed: "auto", "gpu" or "software"; default: the project's setting
  bool pixels = false;            // headless: draw every frame's pixels even without a screenshot
  bool watch = false;             // reload the level in play when its file changes
};

// Parses argv; on a bad option returns nullopt with a message (the caller prints usage, status 2).
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error);
const char* AppUsage();
// The on-screen controls are on: a phone build, --touch or --phone. Content reads its touch
// variants then, and the UI shows the controls.
bool TouchControlsOn(const AppOptions& options);

}  // namespace eng
