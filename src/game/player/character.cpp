#include "game/player/character.h"

#include "engine/anim/animator.h"
#include "engine/content/project_settings.h"
#include "engine/core/world.h"
#include "game/player/dust_effect_controller.h"
#include "game/player/electro_death.h"
#include "game/player/health_behavior.h"
#include "game/player/player_ak_weapon.h"
#include "game/player/player_animation_system.h"
#include "game/player/player_health_behaviour.h"

namespace game {

void Character::Start() {
  if (Weapon* weapon = gameObject().GetComponent<Weapon>(); weapon != nullptr && _weaponSystem->_weaponHandler) {
    _weaponSystem->_weaponHandler->currentWeapon = eng::Ref<Weapon>(weapon);
  }
  // The systems are shared assets: a jump the last scene's hero asked for in its final frame is
  // still pending there, and would lift this hero as it comes in.
  if (_movementSystem && _movementSystem->_jumpSystem) _movementSystem->_jumpSystem->jump = false;
  Wire(true);
  Player_LayerID = engine().project().LayerIndex("Player");
  Player_Airborn_LayerID = engine().project().LayerIndex("PlayerAirborn");
}

void Character::OnDestroy() { Wire(false); }

void Character::Wire(bool subscribe) {
  if (_dustEffectController && _movementSystem) {
    const auto landing = BasicMovementSystem::SetGroundedTrueHandler::Of<&DustEffectController::DoLandingDust>(
        _dustEffectController.get());
    subscribe ? _movementSystem->SubscribeSetGroundedTrue(landing) : _movementSystem->UnsubscribeSetGroundedTrue(landing);
  }
  if (_animationSystem) {
    if (PlayerAKWeapon* rifle = gameObject().GetComponent<PlayerAKWeapon>()) {
      const auto reload = PlayerAKWeapon::NeedReloadHandler::Of<&PlayerAnimationSystem::DoReload>(_animationSystem.get());
      subscribe ? rifle->SubscribeNeedReload(reload) : rifle->UnsubscribeNeedReload(reload);
    }
  }
  const auto death = PlayerHealthBehaviour::DeathHandler::Of<&Character::DoDeath>(this);
  subscribe ? PlayerHealthBehaviour::SubscribeDeath(death) : PlayerHealthBehaviour::UnsubscribeDeath(death);
  if (_animationSystem) {
    const auto animDeath = PlayerHealthBehaviour::DeathHandler::Of<&PlayerAnimationSystem::DoDeath>(_animationSystem.get());
    subscribe ? PlayerHealthBehaviour::SubscribeDeath(animDeath) : PlayerHealthBehaviour::UnsubscribeDeath(animDeath);
    const auto hurt =
        PlayerHealthBehaviour::GettingDamageHandler::Of<&PlayerAnimationSystem::DoTakeDamage>(_animationSystem.get());
    subscribe ? PlayerHealthBehaviour::SubscribeGettingDamage(hurt) : PlayerHealthBehaviour::UnsubscribeGettingDamage(hurt);
  }
}

// The pad's A takes the pause pop-up's Continue and is the jump too: the press that went on with
// the game made the hero jump as it did. A jump held while the game stands still, or as it goes
// on, is the pop-up's; the hero takes it once it has been let go.
void Character::HoldBackMenuPresses() {
  const bool paused = engine().time().timeScale == 0.0f;
  if (paused || pausedLastFrame_) jumpForMenu_ = jumpForMenu_ || inp->PressJump();
  pausedLastFrame_ = paused;
  if (!inp->PressJump()) jumpForMenu_ = false;
  if (jumpForMenu_) inp->SetPressJump(false);
}

void Character::Update() {
  inp->CheckInput(dead);
  HoldBackMenuPresses();
  _movementSystem->DoUpdate(inp->PressMoveForward(), inp->PressMoveBackward(), inp->PressJump());
  const float x = _movementSystem->GetX();
  const bool grounded = _movementSystem->IsGrounded();
  const bool jump = _movementSystem->_jumpSystem->jump;
  _weaponSystem->DoUpdate(*_transform, inp->PressShooting());
  if (_animationSystem) _animationSystem->DoUpdate(x, _rigid->velocity().y, grounded, jump, inp->PressShooting());
  eng::GameObject& hero = gameObject();
  if (grounded && hero.layer() != Player_LayerID) hero.SetLayer(Player_LayerID);
  if (!grounded && hero.layer() != Player_Airborn_LayerID) hero.SetLayer(Player_Airborn_LayerID);
  if (_dustEffectController) {
    _dustEffectController->DoUpdateWalkingDust(x, grounded);
    _dustEffectController->DoUpdateJumpDust(jump);
  }
  if (x > 0.0f) _transform->localScale = {1.0f, 1.0f, 1.0f};
  if (x < 0.0f) _transform->localScale = {-1.0f, 1.0f, 1.0f};
}

void Character::FixedUpdate() { _movementSystem->DoFixedUpdate(*_transform, *_rigid); }

void Character::DoElectricDeath() {
  if (eng::GameObject* body = _transform->child(0)) {
    if (auto* anim = body->GetComponent<eng::Animator>()) anim->SetEnabled(false);
  }
  if (_render) _render->SetActive(false);
  if (_electroDeath) _electroDeath->DoElectricDeath();
  dead = true;
  if (auto* health = gameObject().GetComponent<HealthBehavior>()) health->TakeDamage(100);
}

}  // namespace game
