#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"

namespace game {

// The hero's dust: a trail while running on the ground, a puff at take-off and at landing.
class DustEffectController : public eng::Component {
 public:
  eng::Ref<eng::ParticleSystem> _walkingDust;
  eng::Ref<eng::ParticleSystem> _jumpDust;
  bool currentJump = false;

  void DoUpdateWalkingDust(float x, bool IsGrounded);
  void DoUpdateJumpDust(bool jump);
  void DoLandingDust();
};

}  // namespace game
