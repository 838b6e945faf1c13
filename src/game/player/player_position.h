#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

// Publishes the hero's world position after every frame's updates, for enemies and bombers; a
// reader in its own update sees where the hero was at the end of the previous frame.
class PlayerPosition : public eng::Component {
 public:
  static inline eng::Vec3 position;

  eng::Ref<eng::GameObject> _transform;

  void Start() override;
  void LateUpdate() override;
};

}  // namespace game
