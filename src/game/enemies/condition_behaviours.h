#pragma once
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/ref.h"

namespace game {

class Character;
class HealthBehavior;
class PatrolBehaviour;
class ShooterBehaviour;

// Behaviours that only compute parameters for the machine's transitions to test.

// "canSeePlayer": the hero within the patroller's sight, in all three axes; no line of sight.
class Cnd_can_see_palyer : public eng::StateMachineBehaviour {
 public:
  eng::Ref<PatrolBehaviour> _patroller;
  int can_see_palyerID = eng::Animator::StringToHash("canSeePlayer");

  bool Test() const;

  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
  void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
};

// "dead": the enemy's health is 0.
class Cnd_check_if_dead : public eng::StateMachineBehaviour {
 public:
  eng::Ref<HealthBehavior> _health;
  int deadId = eng::Animator::StringToHash("dead");

  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
  void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
};

// Counts the pause before the next attack down to 0 and publishes it as "nextShot".
class Cnd_next_shot : public eng::StateMachineBehaviour {
 public:
  eng::Ref<ShooterBehaviour> _shooter;
  int nextShotID = eng::Animator::StringToHash("nextShot");

  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
  void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
};

// On the hero's machine: "is_shooting" follows the hero's weapon system.
class Cnd_player_if_shooting : public eng::StateMachineBehaviour {
 public:
  eng::Ref<Character> _player;
  int is_shooting_id = eng::Animator::StringToHash("is_shooting");

  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
  void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
};

// On the hero's machine: finds the hero and writes nothing; kept for machines that list it.
class Cnd_palyer_velocity : public eng::StateMachineBehaviour {
 public:
  eng::Ref<Character> _player;

  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
};

// On its state's exit, "teasing" turns true one time in five.
class Cnd_check_if_teasing : public eng::StateMachineBehaviour {
 public:
  int teasingId = eng::Animator::StringToHash("teasing");

  void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
};

// Sets the trigger "wink" every `time_wink_rate` seconds spent in its state; the countdown holds
// while the state is inactive.
class Cnd_if_wink : public eng::StateMachineBehaviour {
 public:
  int winkId = eng::Animator::StringToHash("wink");
  float time_next_wink = 0.0f;
  float time_wink_rate = 0.0f;

  void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
};

// Counts the patroller's idle or walking spell down and publishes it as "timeInState".
class Cnd_time_in_state : public eng::StateMachineBehaviour {
 public:
  eng::Ref<PatrolBehaviour> _patroller;
  int time_in_stateID = eng::Animator::StringToHash("timeInState");

  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
  void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
};

// Picks which of three states comes first: "state" = 1, 2 or 3 on entry.
class Cnd_wich_state_go_first : public eng::StateMachineBehaviour {
 public:
  int state_id = eng::Animator::StringToHash("state");
  int state = 0;

  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
};

// Names a parameter of the machine's own; nothing in code writes it.
class Cnd_timer : public eng::StateMachineBehaviour {
 public:
  std::string parameter_name;
  int parameterID = 0;

  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
};

// Kept for machines that list it; it computes nothing.
class Cnd_can_attack : public eng::StateMachineBehaviour {};

}  // namespace game
