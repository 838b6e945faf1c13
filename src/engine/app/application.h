#pragma once
#include <functional>

#include "engine/platform/window_insets.h"
#include <string>
#include <vector>

#include "engine/app/app_options.h"

namespace eng {

class Engine;
class TypeRegistry;

// What the game adds to the engine: its types and the scene it starts with.
struct GameHooks {
  std::function<void(TypeRegistry&)> registerTypes;
  std::string firstScene;
  std::vector<std::string> firstSceneHolds;  // component types the first scene is refused without
  // Called once the first scene is in, before --scene loads (the game's own options act here).
  std::function<bool(Engine&, std::string& error)> started;
  // Before the areas are set up, with the store already open: the game may fill in options the
  // command line left open from what the player saved (the renderer).
  std::function<void(Engine&, AppOptions&)> beforeModules;
  // After the areas are set up, before the first scene: the game's own subsystems.
  std::function<void(Engine&, const AppOptions&)> afterModules;
  // A phone build's safe area (see window_insets.h); empty on desktop, where it is zero. It wins
  // over what --phone simulates.
  platform::WindowInsetsSource windowInsets;
};

// Finds the content folder: the option, then beside the executable, then the source tree.
std::string FindContentRoot(const std::string& option);

// Builds the engine with every module and the game, loads the first scene (and --scene), runs the
// frame loop until quit or --frames, then writes --dump-state and --screenshot. Returns the
// process status: 0, or 1 when start-up failed.
int RunApplication(const AppOptions& options, const GameHooks& hooks);

// The same steps, split for tests that drive frames themselves.
bool StartApplication(Engine& engine, const AppOptions& options, const GameHooks& hooks, std::string& error);
bool FinishApplication(Engine& engine, const AppOptions& options, std::string& error);

}  // namespace eng
