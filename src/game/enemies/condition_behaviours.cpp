/*
 * Computes the parameters that an enemy's or the hero's machine tests to change state. Several
 * behaviours find a component on entry and publish a value from it on each update; others draw a
 * random value on entry or exit. Cnd_next_shot and Cnd_time_in_state keep their countdowns in the
 * shooter and the patroller, because the action behaviours reload them there.
 */
#include "game/enemies/condition_behaviours.h"

#include "engine/core/world.h"
#include "game/enemies/find_on_machine.h"
#include "game/enemies/patrol_behaviour.h"
#include "game/enemies/shooter_behaviour.h"
#include "game/player/character.h"
#include "game/player/health_behavior.h"
#include "game/player/player_position.h"

namespace game {

// Compares squared lengths, which needs no square root: with a sight of 5, an offset of (3, 4, 0)
// gives 25 <= 25 and counts as seen.
bool Cnd_can_see_palyer::Test() const {
  if (!_patroller) return false;
  const eng::Vec3 d = PlayerPosition::position - _patroller->_transform->position();
  const float r = _patroller->distance_to_see_player;
  return d.x * d.x + d.y * d.y + d.z * d.z <= r * r;
}

void Cnd_can_see_palyer::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  FindOnMachine(_patroller, animator);
}

void Cnd_can_see_palyer::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  // Without a patroller this still writes false, whereas the other updates that need a component
  // leave their parameter untouched.
  animator.SetBool(can_see_palyerID, Test());
}

void Cnd_check_if_dead::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  FindOnMachine(_health, animator);
}

void Cnd_check_if_dead::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  if (_health) animator.SetBool(deadId, _health->Health() == 0);
}

void Cnd_next_shot::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  FindOnMachine(_shooter, animator);
}

void Cnd_next_shot::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  if (!_shooter) return;
  _shooter->next_shot_time -= animator.engine().time().deltaTime;
  // Stops at exactly 0: with 0.01 left, a frame of 0.02 publishes 0, not -0.01.
  if (_shooter->next_shot_time < 0.0f) _shooter->next_shot_time = 0.0f;
  animator.SetFloat(nextShotID, _shooter->next_shot_time);
}

void Cnd_player_if_shooting::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  FindOnMachine(_player, animator);
}

void Cnd_player_if_shooting::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  if (_player) animator.SetBool(is_shooting_id, _player->_weaponSystem->isFiring);
}

void Cnd_palyer_velocity::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  FindOnMachine(_player, animator);
}

void Cnd_check_if_teasing::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  // The upper bound is left out, so the draw is 0 to 4 and one value of the five matches.
  animator.SetBool(teasingId, animator.engine().random().Range(0, 5) == 1);
}

void Cnd_if_wink::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  time_next_wink -= animator.engine().time().deltaTime;
  if (time_next_wink <= 0.0f) {
    animator.SetTrigger(winkId);
    // The overshoot is dropped: at -0.01 with a rate of 3, the next wait is 3, not 2.99.
    time_next_wink = time_wink_rate;
  }
}

void Cnd_time_in_state::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  FindOnMachine(_patroller, animator);
}

void Cnd_time_in_state::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  if (!_patroller) return;
  // Goes below 0 freely: the transitions test how far.
  _patroller->time_in_state -= animator.engine().time().deltaTime;
  animator.SetFloat(time_in_stateID, _patroller->time_in_state);
}

void Cnd_wich_state_go_first::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  state = animator.engine().random().Range(1, 4);
  animator.SetInteger(state_id, state);
}

void Cnd_timer::OnStateEnter(eng::Animator&, const eng::AnimatorStateInfo&, int) {
  // An ID of 0 means not hashed yet, so later entries skip the hashing.
  if (parameterID == 0) parameterID = eng::Animator::StringToHash(parameter_name);
}

}  // namespace game
