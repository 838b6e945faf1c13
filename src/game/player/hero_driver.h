#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/player/base_input.h"
#include "game/player/basic_movement_system.h"

namespace eng {
class Rigidbody2D;
}

namespace game {

class DustEffectController;
class PlayerAnimationSystem;

// Drives the hero until the full character controller takes over: the input first each frame,
// then the movement intent, then (when set) the animation feed, the dust and the facing;
// velocity, jump and ground check each physics step.
class HeroDriver : public eng::Component {
 public:
  eng::Ref<eng::Rigidbody2D> _rigid;
  eng::Ref<eng::GameObject> _transform;
  eng::Ref<BasicMovementSystem> _movementSystem;
  eng::Ref<PlayerAnimationSystem> _animationSystem;
  eng::Ref<DustEffectController> _dustEffectController;
  bool dead = false;
  eng::Ref<BaseInput> inp;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
};

}  // namespace game
