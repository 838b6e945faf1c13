/*
 * Turns an enemy's animation states into calls on its components. Entering a state looks the
 * components up through FindOnMachine, which keeps what it finds in a Ref, and the updates skip
 * their work while that Ref is empty. Idle and Walk reload the patroller's time_in_state and
 * Attack reloads the shooter's pause; the condition behaviours count both down.
 */
#include "game/enemies/action_behaviours.h"

#include "engine/core/world.h"
#include "game/enemies/death_behavior.h"
#include "game/enemies/find_on_machine.h"
#include "game/enemies/patrol_behaviour.h"
#include "game/enemies/shooter_behaviour.h"

namespace game {

namespace {
constexpr int kTeasingOver = 2;
constexpr float kShotAt = 0.7f;
}  // namespace

void Idle::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  if (PatrolBehaviour* p = FindOnMachine(_patroller, animator)) p->time_in_state = p->rate;
}

void Idle::OnStateUpdate(eng::Animator&, const eng::AnimatorStateInfo&, int) {
  if (_patroller) _patroller->Stop();
}

void Walk::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  if (PatrolBehaviour* p = FindOnMachine(_patroller, animator)) p->time_in_state = p->rate;
}

void Walk::OnStateUpdate(eng::Animator&, const eng::AnimatorStateInfo&, int) {
  if (_patroller) _patroller->DoPatrol();
}

void Attack::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  // Both results are ignored because OnStateUpdate tests the two Refs: without either component
  // there is no stopping, turning or firing.
  FindOnMachine(_shooter, animator);
  FindOnMachine(_patroller, animator);
  worked = false;
}

void Attack::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  if (!_patroller || !_shooter) return;
  _patroller->Stop();
  _shooter->RotateToPlayer();
  // While the transition into this state runs, layer 0's current state is still the one left.
  const eng::AnimatorStateInfo current = animator.GetCurrentAnimatorStateInfo(0);
  // The hash test keeps the state being left, whose clip may already be past 0.7, from firing
  // during the transition. From 0.7 on the time test stays true, so `worked` limits it to one
  // shot.
  if (current.normalizedTime >= kShotAt && current.shortNameHash == AttackID && !worked) {
    _shooter->DoFire(true);
    worked = true;
    // The pause before the next attack counts from the shot; the real exit sets it again.
    EndAttack();
  }
}

void Attack::OnStateExit(eng::Animator&, const eng::AnimatorStateInfo&, int) { EndAttack(); }

void Attack::EndAttack() {
  if (!_shooter) return;
  _shooter->DoFire(false);
  _shooter->next_shot_time = _shooter->next_shot_rate;
}

void Dead::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  FindOnMachine(_patrol, animator);
  if (DeathBehavior* death = FindOnMachine(_death, animator)) death->OnDead();
  // One of the two death animations.
  animator.SetInteger(dead_animId, animator.engine().random().Range(0, 2));
}

void Dead::OnStateUpdate(eng::Animator&, const eng::AnimatorStateInfo&, int) {
  // Only the horizontal speed is zeroed, so a body killed in the air keeps its vertical speed.
  if (_patrol) _patrol->Stop();
}

void Teasing::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  animator.SetBool(teasingId, false);
}

void TeasingState::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  animator.SetInteger(teasingId, kTeasingOver);
}

}  // namespace game
