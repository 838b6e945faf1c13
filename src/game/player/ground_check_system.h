#pragma once
#include "engine/core/data_asset.h"
#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit_2d.h"

namespace eng {
class GameObject;
}

namespace game {

// Decides whether the hero stands on ground: two rays from points on either side of the hero,
// point-symmetric about its position; one hit is enough.
class GroundCheckSystem : public eng::DataAsset {
 public:
  bool drawDebugRaycasts = false;
  eng::Vec2 offset;
  eng::Vec2 rayDirection{0.0f, -1.0f};
  float leangth = 0.0f;
  eng::LayerMask groundMask;

  bool IsGrounded(const eng::GameObject& transform) const;

 private:
  eng::RaycastHit2D Raycast(eng::Vec2 rayOffset, eng::Vec2 direction, float length, eng::LayerMask mask,
                            const eng::GameObject& transform) const;
};

}  // namespace game
