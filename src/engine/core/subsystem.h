#pragma once

namespace eng {

class Engine;
class GameObject;

// An engine service the engine owns for its lifetime (input, physics, animation, drawing, sound,
// UI, the content and the store). It takes its place in the frame by joining phases
// (Engine::JoinPhase) and hears of what happens elsewhere through notices (Engine::Listen), both
// in its `void JoinFrame(Engine&)`, which Engine::AddSystem calls. A service of the game's own
// does the same through the world: `void JoinFrame(World&)`, called by World::AddSystem.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
};

}  // namespace eng
