#pragma once
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collider_2d.h"

namespace eng {

// The first collider a ray met; tests false when it met none.
struct RaycastHit2D {
  Ref<Collider2D> collider;
  Vec2 point;
  Vec2 normal;
  float distance = 0.0f;
  float fraction = 0.0f;  // of the cast's length

  explicit operator bool() const { return static_cast<bool>(collider); }
};

}  // namespace eng
