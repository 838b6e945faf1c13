/*
 * Drives a trap from its animator's states: entering or leaving one sets the trap's state and its
 * effects, while a separate countdown publishes the time left as an animator float. Each behaviour
 * finds the trap on the animator's own object on entry and caches it. The update and exit
 * callbacks of the on and off states use that cached reference directly, so OnStateEnter has to
 * run first.
 */
#include "game/level/trap_state_behaviours.h"

#include "engine/core/world.h"
#include "game/level/trap.h"

namespace game {

namespace {
constexpr float kMostExtra = 0.5f;

Trap& FindTrap(eng::Ref<Trap>& cached, const eng::Animator& animator) {
  if (!cached) cached = animator.gameObject().GetComponent<Trap>();
  return *cached;
}
}  // namespace

void TrapOff::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  Trap& trap = FindTrap(_trap, animator);
  trap.SetCurrentState(Trap::TrapState::off);
  trap.off_effect->Play();
}

void TrapOff::OnStateExit(eng::Animator&, const eng::AnimatorStateInfo&, int) {
  _trap->SetCurrentState(Trap::TrapState::getting_ready);
}

void TrapOn::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  Trap& trap = FindTrap(_trap, animator);
  trap.SetCurrentState(Trap::TrapState::on);
  trap.on_effect->Play();
}

void TrapOn::OnStateUpdate(eng::Animator&, const eng::AnimatorStateInfo&, int) { _trap->CheckLaser(); }

void TrapOn::OnStateExit(eng::Animator&, const eng::AnimatorStateInfo&, int) {
  _trap->on_effect->Stop(true, true);
  _trap->off_effect->Play();
}

void Cnd_TrapStateEnded::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  const Trap& t = FindTrap(trap, animator);
  // Zero marks the hash as not yet computed, so the name is hashed on the first entry and reused
  // later.
  if (timeInStateId == 0) timeInStateId = eng::Animator::StringToHash("timeInState");
  switch (_trapState) {
    case TrapState::off: rate = t._offRate; break;
    case TrapState::on: rate = t._onRate; break;
    case TrapState::getting_ready: rate = t._gettingReadyRate; break;
  }
  // A base length of 2 s gives a phase of 2 to 2.5 s.
  time_in_state = rate + animator.engine().random().Range(0.0f, kMostExtra);
  animator.SetFloat(timeInStateId, time_in_state);
}

void Cnd_TrapStateEnded::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  // Nothing clamps this: with 0.01 s left, a 0.02 s frame publishes -0.01.
  time_in_state -= animator.engine().time().deltaTime;
  animator.SetFloat(timeInStateId, time_in_state);
}

}  // namespace game
