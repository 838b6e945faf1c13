#pragma once
#include "engine/core/data_asset.h"
#include "engine/core/ref.h"
#include "game/core/event.h"
#include "game/player/ground_check_system.h"
#include "game/player/jump_system.h"
#include "game/player/move_system.h"

namespace eng {
class GameObject;
class Rigidbody2D;
}  // namespace eng

namespace game {

// Ties the move, jump and ground-check systems together: intent per frame, velocity, jump and
// ground check per physics step.
class BasicMovementSystem : public eng::DataAsset {
 public:
  using SetGroundedTrueHandler = Handler<>;

  eng::Ref<JumpSystem> _jumpSystem;
  eng::Ref<MoveSystem> _moveSystem;
  eng::Ref<GroundCheckSystem> _checkGroundSystem;
  bool previousIsGroundedState = false;
  bool isGrounded = false;

  // Per frame, after the input was read.
  void DoUpdate(bool moveForward, bool moveBackward, bool Jump);
  // Per physics step.
  void DoFixedUpdate(const eng::GameObject& transform, eng::Rigidbody2D& body);

  bool IsGrounded() const { return isGrounded; }
  // Raises setGroundedTrue on a change to grounded.
  void SetIsGrounded(bool value);
  float GetX() const { return _moveSystem->X(); }

  void SubscribeSetGroundedTrue(const SetGroundedTrueHandler& handler) { setGroundedTrue.Subscribe(handler); }
  void UnsubscribeSetGroundedTrue(const SetGroundedTrueHandler& handler) { setGroundedTrue.Unsubscribe(handler); }

 private:
  Event<BasicMovementSystem> setGroundedTrue;
};

}  // namespace game
