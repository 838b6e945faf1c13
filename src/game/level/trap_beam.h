#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class Trap;

// Draws a trap's laser while it is on: a beam from the emitter to the first thing the ray meets,
// so the player sees where it stops. Sits on a child of the trap whose sprite starts at its pivot.
class TrapBeam : public eng::Component {
 public:
  eng::Ref<Trap> _trap;
  eng::Ref<eng::SpriteRenderer> _beam;
  float unitLength = 1.0f;  // world length of the beam's sprite at scale 1

  void Start() override;
  void LateUpdate() override;
};

}  // namespace game
