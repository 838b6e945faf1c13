#pragma once
#include "engine/core/data_asset.h"

namespace eng {
class Rigidbody2D;
}

namespace game {

// The hero's horizontal intent and speeds. Movement is direct: each physics step overwrites the
// horizontal velocity, with no acceleration or momentum.
class MoveSystem : public eng::DataAsset {
 public:
  float x = 0.0f;  // -1 backward (left), 0, 1 forward (right)
  float speed = 0.0f;
  float speed_mult = 1.0f;  // while airborne

  float X() const { return x; }
  void SetX(float value) { x = value; }

  void SetVelocity(eng::Rigidbody2D& body, bool IsGrounded) const;
};

}  // namespace game
