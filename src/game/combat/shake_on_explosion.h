#pragma once
#include "engine/core/component.h"

namespace game {

// Shakes the camera on its object at every bomb's explosion. Bomb templates cannot name a scene's
// camera in their own shake binding, so the camera listens for the explosion instead.
class ShakeOnExplosion : public eng::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  void Shake();
};

}  // namespace game
