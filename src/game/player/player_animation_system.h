#pragma once
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/event.h"

namespace game {

// Feeds the hero's state machine: motion and shooting every frame, triggers for a hit, a reload and
// death, and the word to the rifle when the reload animation is nearly over.
class PlayerAnimationSystem : public eng::Component {
 public:
  using FinishReloadHandler = Handler<>;

  static void SubscribeFinishReload(const FinishReloadHandler& h) { _finishReloadHandler.Subscribe(h); }
  static void UnsubscribeFinishReload(const FinishReloadHandler& h) { _finishReloadHandler.Unsubscribe(h); }

  eng::Ref<eng::Animator> _anim;
  int velX_id = eng::Animator::StringToHash("velX");
  int velY_id = eng::Animator::StringToHash("velY");
  int jump_id = eng::Animator::StringToHash("jump");
  int is_grounded_id = eng::Animator::StringToHash("is_grounded");
  int is_shooting_id = eng::Animator::StringToHash("is_shooting");
  int reload_id = eng::Animator::StringToHash("reload");
  int dead_id = eng::Animator::StringToHash("dead");
  int hit_id = eng::Animator::StringToHash("hit");

  void DoUpdate(float VelX, float VelY, bool IsGrounded, bool IsJump, bool IsShooting);
  void DoTakeDamage();
  void DoReload();
  void DoDeath();

 private:
  // Raised in every frame in which the reload animation is past 90 %.
  static inline Event<PlayerAnimationSystem> _finishReloadHandler;

  // The reload state as the last frame saw it: in it, and whether its end was told.
  bool inReload_ = false;
  bool reloadEndTold_ = false;
};

}  // namespace game
