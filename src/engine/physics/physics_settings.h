#pragma once
#include <array>
#include <cstdint>

#include "engine/core/math.h"

namespace eng {

class ProjectSettings;

// The "physics" section of project.json:
//   {"gravity": [0, -9.81],
//    "collisions": {"Player": ["Ground", "Enemy", ...], "Enemy_Dead": ["Ground"], ...},
//    "queriesHitTriggers": true}
// A layer named in "collisions" meets only the layers in its list; a layer not named there meets
// every layer. A pair of layers meets when both of them allow it, so the table may be written from
// either side. "queriesHitTriggers" is whether ray casts and overlap queries count trigger colliders
// when the caller leaves it to the project.
struct PhysicsSettings {
  Vec2 gravity{0.0f, -9.81f};
  int velocityIterations = 8;
  int positionIterations = 3;
  bool queriesHitTriggers = true;
  std::array<std::uint32_t, 32> meets{};  // bit b of meets[a]: layers a and b meet (symmetric)

  PhysicsSettings() { meets.fill(0xFFFFFFFFu); }
  bool Meets(int a, int b) const {
    return a >= 0 && a < 32 && b >= 0 && b < 32 && ((meets[static_cast<std::size_t>(a)] >> b) & 1u) != 0;
  }
};

// Throws ContentError naming project.json and the field on bad data (an unknown layer, a wrong type).
PhysicsSettings ReadPhysicsSettings(const ProjectSettings& project);

}  // namespace eng
