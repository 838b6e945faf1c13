#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/player/base_input.h"
#include "game/player/basic_movement_system.h"
#include "game/player/basic_weapon_system.h"

namespace game {

class DustEffectController;
class ElectroDeath;
class PlayerAnimationSystem;

// The hero's controller. It holds no rules of its own: each frame it hands the input, in a fixed
// order, to movement, weapon, animation, physics layer, dust and facing; each physics step it lets
// movement apply velocity and jumps. It wires the hero's parts together before its first frame.
class Character : public eng::Component {
 public:
  eng::Ref<eng::Rigidbody2D> _rigid;
  eng::Ref<eng::GameObject> _transform;
  eng::Ref<BasicMovementSystem> _movementSystem;
  eng::Ref<GrumbkWeaponSystem> _weaponSystem;
  eng::Ref<DustEffectController> _dustEffectController;
  eng::Ref<PlayerAnimationSystem> _animationSystem;
  int Player_LayerID = 0;
  int Player_Airborn_LayerID = 0;
  bool FORCE_MOBILE = false;
  eng::Ref<eng::GameObject> _render;
  eng::Ref<ElectroDeath> _electroDeath;
  bool dead = false;
  eng::Ref<BaseInput> inp;

  void DoDeath() { dead = true; }
  // A laser trap's hit: the hero's body gives way to the electric-death picture, then 100 damage.
  void DoElectricDeath();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  // Steps 2 to 6 of the wiring, made afresh for both subscribing and unsubscribing.
  void Wire(bool subscribe);
  void HoldBackMenuPresses();

  // Jump held while the game stood still or in the frame it went on: the pause pop-up's, until
  // it is let go.
  bool pausedLastFrame_ = false;
  bool jumpForMenu_ = false;
};

}  // namespace game
