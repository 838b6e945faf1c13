#include "game/enemies/condition_behaviours.h"

#include "engine/core/engine.h"
#include "game/enemies/find_on_machine.h"
#include "game/enemies/patrol_behaviour.h"

namespace game {

void Cnd_check_if_teasing::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  animator.SetBool(teasingId, animator.engine().random().Range(0, 5) == 1);
}

void Cnd_if_wink::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  time_next_wink -= animator.engine().time().deltaTime;
  if (time_next_wink <= 0.0f) {
    animator.SetTrigger(winkId);
    time_next_wink = time_wink_rate;
  }
}

void Cnd_time_in_state::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  FindOnMachine(_patroller, animator);
}

void Cnd_time_in_state::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  // Goes below 0 freely: the transitions test how far.
  _patroller->time_in_state -= animator.engine().time().deltaTime;
  animator.SetFloat(time_in_stateID, _patroller->time_in_state);
}

void Cnd_wich_state_go_first::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  state = animator.engine().random().Range(1, 4);
  animator.SetInteger(state_id, state);
}

void Cnd_timer::OnStateEnter(eng::Animator&, const eng::AnimatorStateInfo&, int) {
  if (parameterID == 0) parameterID = eng::Animator::StringToHash(parameter_name);
}

}  // namespace game
