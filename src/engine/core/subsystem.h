#pragma once
#include <string>

namespace eng {

class Engine;
class GameObject;

// An engine service with a place in the frame (input, physics, animation, drawing, sound, UI).
// The engine calls each hook in its phase, subsystems in the order they were added.
class Subsystem {
 public:
  virtual ~Subsystem() = default;

  virtual void ReadEvents(Engine&) {}                  // phase 1
  virtual void SimulatePhysics(Engine&, float) {}      // phase 3, after the physics-step callbacks
  virtual void Animate(Engine&, float) {}              // phase 6
  virtual void AdvanceEffects(Engine&, float) {}       // phase 8 (particles), game time
  virtual void Draw(Engine&) {}                        // phase 9, with visibility notices
  virtual void EndFrame(Engine&) {}                    // phase 10, after destructions
  virtual void Shutdown(Engine&) {}                    // the engine ends: every object is gone
  virtual void OnLayerChanged(GameObject&) {}
  virtual void OnAudioPauseChanged(bool) {}
  virtual void OnSceneLoaded(Engine&, const std::string&) {}
  // The drawing subsystem writes the last frame as PNG; others decline.
  virtual bool WriteScreenshot(const std::string& /*path*/, std::string& /*error*/) { return false; }
};

}  // namespace eng
