#pragma once
#include <string>

#include "engine/core/math.h"

namespace eng {

class GameObject;

// What one engine area tells the others, through Engine::Notify and Engine::Listen: the one way
// areas hear of each other without knowing each other.

// A scene was committed and is now the world.
struct SceneLoaded {
  const std::string& name;
};

// An object of the world moved to another layer.
struct LayerChanged {
  GameObject& object;
};

// Objects were made from a template while a scene runs (a pool's clone, the advert banner).
struct ObjectMade {
  GameObject& root;
};

// The global sound pause went on or off.
struct AudioPauseChanged {
  bool paused;
};

// A line to be seen for one frame, in world units (physics and the game draw them, drawing shows them).
struct DebugLine {
  Vec2 from;
  Vec2 to;
  Color color;
};

// A PNG of the last frame is wanted; whoever draws writes it and says so, or why not.
struct ScreenshotWanted {
  const std::string& path;
  bool written = false;
  std::string error;
};

// The app lost focus or was sent to the background (phones), or came back: sent on each change.
struct BackgroundChanged {
  bool inBackground;
};

// The engine ends and every object is gone: services let go of what they hold and write what they keep.
struct EngineEnding {};

}  // namespace eng
