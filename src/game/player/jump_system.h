#pragma once
#include "engine/core/data_asset.h"
#include "game/core/event.h"

namespace eng {
class Rigidbody2D;
}

namespace game {

// A pending jump and its strength; the jump is applied in the physics step after the request.
class JumpSystem : public eng::DataAsset {
 public:
  using JumpHandler = Handler<>;

  bool jump = false;   // requested and not yet applied
  float speed = 0.0f;  // upward impulse (mass times velocity)

  // `IsGrounded` is not used: an impulse is applied even if the ground was just left.
  void Jump(eng::Rigidbody2D& body, bool IsGrounded);

  void SubscribeJump(const JumpHandler& handler) { _jumpHandler.Subscribe(handler); }
  void UnsubscribeJump(const JumpHandler& handler) { _jumpHandler.Unsubscribe(handler); }

 private:
  Event<JumpSystem> _jumpHandler;
};

}  // namespace game
