/*
 * Registers the hero's types under string names, tying each name to a member pointer.
 * RegisterPlayerTypes is the entry point: it runs the health and weapon registrations, then the
 * movement assets, then input and the character components. A type with a Base comes after that
 * base, an order to keep when adding one. Private members can be bound only inside a function
 * their class names as a friend, so moving such a block into another function stops it compiling.
 */
#include "game/player/register_types.h"

#include "engine/content/type_builder.h"
#include "engine/core/type_registry.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/player/base_input.h"
#include "game/player/basic_movement_system.h"
#include "game/player/ground_check_system.h"
#include "game/player/dust_effect_controller.h"
#include "game/player/character.h"
#include "game/player/electro_death.h"
#include "game/player/player_position.h"
#include "game/player/player_animation_system.h"
#include "game/player/jump_system.h"
#include "game/player/key_input.h"
#include "game/player/keyboard_input.h"
#include "game/player/mobile_input.h"
#include "game/player/move_system.h"
#include "game/player/my_player_input.h"
#include "game/player/my_player_mobile_input.h"

namespace game {

namespace {
// The move, jump and ground members bound here are public, so this helper needs no friendship and
// can stay local to its one caller.
void RegisterMovementTypes(eng::TypeRegistry& r) {
  // x is the current intent, not a setting, and it lives in the asset itself, so everything that
  // refers to the same asset shares it.
  r.Asset<MoveSystem>("MoveSystem")
      .Field("x", &MoveSystem::x)
      .Field("speed", &MoveSystem::speed)
      .Field("speed_mult", &MoveSystem::speed_mult);
  // `jump` is also run-time state: if it starts out true, the first Jump call applies an impulse
  // without a press.
  r.Asset<JumpSystem>("JumpSystem").Field("jump", &JumpSystem::jump).Field("speed", &JumpSystem::speed);
  // The string "leangth" matches the member's spelling, and anything that looks the field up by
  // name must spell it the same way.
  r.Asset<GroundCheckSystem>("GroundCheckSystem")
      .Field("drawDebugRaycasts", &GroundCheckSystem::drawDebugRaycasts)
      .Field("offset", &GroundCheckSystem::offset)
      .Field("rayDirection", &GroundCheckSystem::rayDirection)
      .Field("leangth", &GroundCheckSystem::leangth)
      .Field("groundMask", &GroundCheckSystem::groundMask);
  // The three subsystems are marked Required. HeroDriver::Update, for one, follows _jumpSystem
  // without a null check and so relies on it being set.
  r.Asset<BasicMovementSystem>("BasicMovementSystem")
      .Field("_jumpSystem", &BasicMovementSystem::_jumpSystem, eng::Required)
      .Field("_moveSystem", &BasicMovementSystem::_moveSystem, eng::Required)
      .Field("_checkGroundSystem", &BasicMovementSystem::_checkGroundSystem, eng::Required)
      .Field("previousIsGroundedState", &BasicMovementSystem::previousIsGroundedState)
      .Field("isGrounded", &BasicMovementSystem::isGrounded);
}

}  // namespace

void RegisterPlayerTypes(eng::TypeRegistry& registry) {
  RegisterHealthTypes(registry);
  RegisterWeaponTypes(registry);
  RegisterMovementTypes(registry);
  // The input flags are private behind their getters and setters; this function is their friend.
  registry.Component<BaseInput>("BaseInput")
      .Field("PressShooting", &BaseInput::pressShooting_)
      .Field("PressMoveForward", &BaseInput::pressMoveForward_)
      .Field("PressMoveBackward", &BaseInput::pressMoveBackward_)
      .Field("PressJump", &BaseInput::pressJump_);
  // Adds no fields of its own: the flags belong to BaseInput, and the bindings are loaded in
  // Awake.
  registry.Component<KeyInput>("KeyInput").Base<BaseInput>();
  // padSet_ stays unregistered because it is only a memory of the pad's last reading, which
  // ClearInput may reset at any time.
  registry.Component<MobileInput>("MobileInput").Base<BaseInput>();
  registry.Component<MyPlayerInput>("MyPlayerInput");
  // The flags belong to this class, not to MyPlayerInput, whose reads go straight to the keyboard
  // and which therefore has no fields to bind.
  registry.Component<MyPlayerMobileInput>("MyPlayerMobileInput")
      .Base<MyPlayerInput>()
      .Field("MoveForward", &MyPlayerMobileInput::moveForward_)
      .Field("MoveBackward", &MyPlayerMobileInput::moveBackward_)
      .Field("Jump", &MyPlayerMobileInput::jump_)
      .Field("Fire", &MyPlayerMobileInput::fire_);
  registry.Component<KeyboardInput>("KeyboardInput").Field("pressShooting", &KeyboardInput::pressShooting);
  registry.Component<ElectroDeath>("ElectroDeath")
      .Field("_render", &ElectroDeath::_render)
      .Field("_anim", &ElectroDeath::_anim);
  // Start replaces _transform with the component's own object, so a value set beforehand does not
  // last. The position is static and belongs to no instance, so it is not bound as a field.
  registry.Component<PlayerPosition>("PlayerPosition").Field("_transform", &PlayerPosition::_transform);
  // The body, transform, movement, weapon and input references are marked Required. Dust,
  // animation, _render and _electroDeath are not, so code that uses them has to allow for an unset
  // reference, as HeroDriver does for dust and animation.
  registry.Component<Character>("Character")
      .Field("_rigid", &Character::_rigid, eng::Required)
      .Field("_transform", &Character::_transform, eng::Required)
      .Field("_movementSystem", &Character::_movementSystem, eng::Required)
      .Field("_weaponSystem", &Character::_weaponSystem, eng::Required)
      .Field("_dustEffectController", &Character::_dustEffectController)
      .Field("_animationSystem", &Character::_animationSystem)
      .Field("Player_LayerID", &Character::Player_LayerID)
      .Field("Player_Airborn_LayerID", &Character::Player_Airborn_LayerID)
      .Field("FORCE_MOBILE", &Character::FORCE_MOBILE)
      .Field("_render", &Character::_render)
      .Field("_electroDeath", &Character::_electroDeath)
      .Field("dead", &Character::dead)
      .Field("inp", &Character::inp, eng::Required);
}

}  // namespace game
