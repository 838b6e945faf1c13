#include "game/enemies/action_behaviours.h"

#include "engine/core/engine.h"
#include "game/enemies/death_behavior.h"
#include "game/enemies/find_on_machine.h"
#include "game/enemies/patrol_behaviour.h"

namespace game {

namespace {
constexpr int kTeasingOver = 2;
}  // namespace

void Idle::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  PatrolBehaviour* p = FindOnMachine(_patroller, animator);
  p->time_in_state = p->rate;
}

void Idle::OnStateUpdate(eng::Animator&, const eng::AnimatorStateInfo&, int) { _patroller->Stop(); }

void Walk::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  PatrolBehaviour* p = FindOnMachine(_patroller, animator);
  p->time_in_state = p->rate;
}

void Walk::OnStateUpdate(eng::Animator&, const eng::AnimatorStateInfo&, int) { _patroller->DoPatrol(); }

void Dead::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  FindOnMachine(_patrol, animator);
  FindOnMachine(_death, animator)->OnDead();
  // One of the two death animations.
  animator.SetInteger(dead_animId, animator.engine().random().Range(0, 2));
}

void Dead::OnStateUpdate(eng::Animator&, const eng::AnimatorStateInfo&, int) { _patrol->Stop(); }

void Teasing::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  animator.SetBool(teasingId, false);
}

void TeasingState::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  animator.SetInteger(teasingId, kTeasingOver);
}

}  // namespace game
