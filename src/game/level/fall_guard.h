#pragma once
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace eng {
class Camera;
class GameObject;
class TilemapLayer;
class World;
}  // namespace eng

namespace game {

// The floor under every level, whatever its map forgets: a moving body more than a screen below
// the level's lowest tile layer is handled as a pit would handle it. Whatever has health takes
// the pit's damage once, a pooled item ends as it always does (and so goes back to its pool),
// anything else is switched off.
class FallGuard {
 public:
  FallGuard();
  void Step(eng::World& engine);

  // The height under which a body counts as fallen out, or false outside a level with tiles.
  bool Limit(float& y) const;

 private:
  void Survey(eng::World& engine);
  void Handle(eng::GameObject& object);

  std::string surveyed_;                   // the scene last looked at
  eng::Ref<eng::TilemapLayer> layer_;      // one of its tile layers: gone once the scene goes
  eng::Ref<eng::Camera> camera_;
  bool hasFloor_ = false;
  float bottom_ = 0.0f;
  std::vector<eng::Ref<eng::GameObject>> fallen_;   // this step's, reused
  std::vector<eng::Ref<eng::GameObject>> damaged_;  // had the pit's damage and are still down there
};

}  // namespace game
