/*
 * Describes the enemy classes to the type registry, pairing names with C++ types and members.
 * RegisterEnemyTypes is the way in; it registers the components and assets, then hands over to a
 * helper for the state behaviours. The strings are separate from the C++ names, so renaming a
 * member leaves its registered name as it was, and a new member is not registered until a Field
 * line is added here.
 */
#include "engine/anim/state_machine_behaviour.h"
#include "engine/content/type_builder.h"
#include "game/enemies/action_behaviours.h"
#include "game/enemies/condition_behaviours.h"
#include "game/enemies/basic_enemy_weapon_system.h"
#include "game/enemies/death_behavior.h"
#include "game/enemies/enemy_collider_controller.h"
#include "game/enemies/enemy_health_behavior.h"
#include "game/enemies/enemy_weapon_laser_rifle.h"
#include "game/enemies/patrol_behaviour.h"
#include "game/enemies/shooter_behaviour.h"
#include "game/player/character.h"
#include "game/player/health_behavior.h"

namespace game {

namespace {

// In `.Base<Base>()` the first Base is the builder's method and the second the local alias for
// StateMachineBehaviour.
void RegisterEnemyStateBehaviours(eng::TypeRegistry& registry) {
  using Base = eng::StateMachineBehaviour;
  // The component Refs of the state behaviours are not marked Required: FindOnMachine fills an
  // empty one on entry and skips the search when one is already set.
  registry.Owned<Idle>("Idle").Base<Base>().Field("_patroller", &Idle::_patroller);
  registry.Owned<Walk>("Walk").Base<Base>().Field("_patroller", &Walk::_patroller);
  // OnStateEnter sets `worked` to false, so a value given to it beforehand does not survive the
  // first entry. AttackID is compared with the layer-0 state's hash, so another value changes
  // which state fires.
  registry.Owned<Attack>("Attack")
      .Base<Base>()
      .Field("_shooter", &Attack::_shooter)
      .Field("_patroller", &Attack::_patroller)
      .Field("AttackID", &Attack::AttackID)
      .Field("worked", &Attack::worked);
  // The ID fields hold hashes, set by default from the parameter's name; a different value makes
  // the behaviour write a different parameter.
  registry.Owned<Dead>("Dead")
      .Base<Base>()
      .Field("_patrol", &Dead::_patrol)
      .Field("_death", &Dead::_death)
      .Field("dead_animId", &Dead::dead_animId);
  registry.Owned<Teasing>("Teasing").Base<Base>().Field("teasingId", &Teasing::teasingId);
  registry.Owned<TeasingState>("TeasingState").Base<Base>().Field("teasingId", &TeasingState::teasingId);

  registry.Owned<Cnd_can_see_palyer>("Cnd_can_see_palyer")
      .Base<Base>()
      .Field("_patroller", &Cnd_can_see_palyer::_patroller)
      .Field("can_see_palyerID", &Cnd_can_see_palyer::can_see_palyerID);
  registry.Owned<Cnd_check_if_dead>("Cnd_check_if_dead")
      .Base<Base>()
      .Field("_health", &Cnd_check_if_dead::_health)
      .Field("deadId", &Cnd_check_if_dead::deadId);
  registry.Owned<Cnd_next_shot>("Cnd_next_shot")
      .Base<Base>()
      .Field("_shooter", &Cnd_next_shot::_shooter)
      .Field("nextShotID", &Cnd_next_shot::nextShotID);
  registry.Owned<Cnd_player_if_shooting>("Cnd_player_if_shooting")
      .Base<Base>()
      .Field("_player", &Cnd_player_if_shooting::_player)
      .Field("is_shooting_id", &Cnd_player_if_shooting::is_shooting_id);
  registry.Owned<Cnd_palyer_velocity>("Cnd_palyer_velocity").Base<Base>().Field("_player", &Cnd_palyer_velocity::_player);
  registry.Owned<Cnd_check_if_teasing>("Cnd_check_if_teasing")
      .Base<Base>()
      .Field("teasingId", &Cnd_check_if_teasing::teasingId);
  // The first wait and the later ones are separate fields: with time_next_wink at 2 and
  // time_wink_rate at 5, the trigger comes after about 2 seconds in the state, then about every 5.
  // At a rate of 0 it is set on every update once the first wait is over.
  registry.Owned<Cnd_if_wink>("Cnd_if_wink")
      .Base<Base>()
      .Field("winkId", &Cnd_if_wink::winkId)
      .Field("time_next_wink", &Cnd_if_wink::time_next_wink)
      .Field("time_wink_rate", &Cnd_if_wink::time_wink_rate);
  registry.Owned<Cnd_time_in_state>("Cnd_time_in_state")
      .Base<Base>()
      .Field("_patroller", &Cnd_time_in_state::_patroller)
      .Field("time_in_stateID", &Cnd_time_in_state::time_in_stateID);
  registry.Owned<Cnd_wich_state_go_first>("Cnd_wich_state_go_first")
      .Base<Base>()
      .Field("state_id", &Cnd_wich_state_go_first::state_id)
      .Field("state", &Cnd_wich_state_go_first::state);
  // A parameterID other than 0 wins over parameter_name, which is hashed only while the ID is 0.
  registry.Owned<Cnd_timer>("Cnd_timer")
      .Base<Base>()
      .Field("parameter_name", &Cnd_timer::parameter_name)
      .Field("parameterID", &Cnd_timer::parameterID);
  registry.Owned<Cnd_can_attack>("Cnd_can_attack").Base<Base>();
}

}  // namespace

void RegisterEnemyTypes(eng::TypeRegistry& registry) {
  // Start overwrites rightPoint, leftPoint and direction, so `distance` is what shapes the patrol:
  // a start at x = 10 with a distance of 3 turns at 13 and 7.
  registry.Component<PatrolBehaviour>("PatrolBehaviour")
      .Field("_transform", &PatrolBehaviour::_transform, eng::Required)
      .Field("_rigid", &PatrolBehaviour::_rigid, eng::Required)
      .Field("rate", &PatrolBehaviour::rate)
      .Field("distance", &PatrolBehaviour::distance)
      .Field("distance_to_see_player", &PatrolBehaviour::distance_to_see_player)
      .Field("rightPoint", &PatrolBehaviour::rightPoint)
      .Field("leftPoint", &PatrolBehaviour::leftPoint)
      .Field("speedX", &PatrolBehaviour::speedX)
      .Field("direction", &PatrolBehaviour::direction)
      .Field("time_in_state", &PatrolBehaviour::time_in_state);

  // Start overwrites Enemy_Dead_LayerID with the project's layer index, but appends to _render
  // without clearing it, so renderers listed there beforehand blink along with those found under
  // _transform.
  registry.Component<DeathBehavior>("DeathBehavior")
      .Field("_transform", &DeathBehavior::_transform, eng::Required)
      .Field("Enemy_Dead_LayerID", &DeathBehavior::Enemy_Dead_LayerID)
      .Field("time_before_start_disappearing", &DeathBehavior::time_before_start_disappearing)
      .Field("blink_time", &DeathBehavior::blink_time)
      .Field("_render", &DeathBehavior::_render);

  // next_shot_rate is the full pause and next_shot_time what is left of it; Attack copies the
  // first into the second.
  registry.Component<ShooterBehaviour>("ShooterBehaviour")
      .Field("_weaponSystem", &ShooterBehaviour::_weaponSystem)
      .Field("_transform", &ShooterBehaviour::_transform, eng::Required)
      .Field("next_shot_rate", &ShooterBehaviour::next_shot_rate)
      .Field("next_shot_time", &ShooterBehaviour::next_shot_time);
  registry.Asset<BasicEnemyWeaponSystem>("BasicEnemyWeaponSystem").Base<BasicWeaponSystem>();
  registry.Component<EnemyWeaponHandler>("EnemyWeaponHandler");
  // The test is distance < disX: at 2, the collider is off at 1.9 and on at exactly 2. At the
  // default 0 it stays on, as the distance is never negative.
  registry.Component<EnemyColliderController>("EnemyColliderController")
      .Field("_collider", &EnemyColliderController::_collider, eng::Required)
      .Field("_transform", &EnemyColliderController::_transform, eng::Required)
      .Field("disX", &EnemyColliderController::disX);

  // Fire tests _effect before using it, so a rifle may go without one. It also replaces `bullet`
  // at each shot, with null when the pool gives none.
  registry.Component<EnemyWeaponLaserRifle>("EnemyWeaponLaserRifle")
      .Base<Weapon>()
      .Field("_effect", &EnemyWeaponLaserRifle::_effect)
      .Field("bullet", &EnemyWeaponLaserRifle::bullet);
  registry.Asset<EnemyWeaponSettings>("EnemyWeaponSettings").Base<WeaponSettings>();

  // TakeDamage uses _anim without testing it, hence Required.
  registry.Component<EnemyHealthBehavior>("EnemyHealthBehavior")
      .Base<HealthBehavior>()
      .Field("hitId", &EnemyHealthBehavior::hitId)
      .Field("_anim", &EnemyHealthBehavior::_anim, eng::Required);

  RegisterEnemyStateBehaviours(registry);
}

}  // namespace game
