#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/type_builder.h"
#include "game/enemies/action_behaviours.h"
#include "game/enemies/condition_behaviours.h"
#include "game/enemies/death_behavior.h"
#include "game/enemies/patrol_behaviour.h"

namespace game {

namespace {

void RegisterEnemyStateBehaviours(eng::TypeRegistry& registry) {
  using Base = eng::StateMachineBehaviour;
  registry.Owned<Idle>("Idle").Base<Base>().Field("_patroller", &Idle::_patroller);
  registry.Owned<Walk>("Walk").Base<Base>().Field("_patroller", &Walk::_patroller);
  registry.Owned<Dead>("Dead")
      .Base<Base>()
      .Field("_patrol", &Dead::_patrol)
      .Field("_death", &Dead::_death)
      .Field("dead_animId", &Dead::dead_animId);
  registry.Owned<Teasing>("Teasing").Base<Base>().Field("teasingId", &Teasing::teasingId);
  registry.Owned<TeasingState>("TeasingState").Base<Base>().Field("teasingId", &TeasingState::teasingId);

  registry.Owned<Cnd_check_if_teasing>("Cnd_check_if_teasing")
      .Base<Base>()
      .Field("teasingId", &Cnd_check_if_teasing::teasingId);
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
  registry.Owned<Cnd_timer>("Cnd_timer")
      .Base<Base>()
      .Field("parameter_name", &Cnd_timer::parameter_name)
      .Field("parameterID", &Cnd_timer::parameterID);
  registry.Owned<Cnd_can_attack>("Cnd_can_attack").Base<Base>();
}

}  // namespace

void RegisterEnemyTypes(eng::TypeRegistry& registry) {
  registry.Component<PatrolBehaviour>("PatrolBehaviour")
      .Field("_transform", &PatrolBehaviour::_transform)
      .Field("_rigid", &PatrolBehaviour::_rigid)
      .Field("rate", &PatrolBehaviour::rate)
      .Field("distance", &PatrolBehaviour::distance)
      .Field("distance_to_see_player", &PatrolBehaviour::distance_to_see_player)
      .Field("rightPoint", &PatrolBehaviour::rightPoint)
      .Field("leftPoint", &PatrolBehaviour::leftPoint)
      .Field("speedX", &PatrolBehaviour::speedX)
      .Field("direction", &PatrolBehaviour::direction)
      .Field("time_in_state", &PatrolBehaviour::time_in_state);

  registry.Component<DeathBehavior>("DeathBehavior")
      .Field("_transform", &DeathBehavior::_transform)
      .Field("Enemy_Dead_LayerID", &DeathBehavior::Enemy_Dead_LayerID)
      .Field("time_before_start_disappearing", &DeathBehavior::time_before_start_disappearing)
      .Field("blink_time", &DeathBehavior::blink_time)
      .Field("_render", &DeathBehavior::_render);

  RegisterEnemyStateBehaviours(registry);
}

}  // namespace game
