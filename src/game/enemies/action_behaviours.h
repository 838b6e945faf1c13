#pragma once
#include "engine/anim/animator.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/ref.h"

namespace game {

class PatrolBehaviour;
class DeathBehavior;
class ShooterBehaviour;

// The behaviours that drive an enemy's components while their state is active.

class Idle : public eng::StateMachineBehaviour {
 public:
  eng::Ref<PatrolBehaviour> _patroller;

  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
  void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
};

class Walk : public eng::StateMachineBehaviour {
 public:
  eng::Ref<PatrolBehaviour> _patroller;

  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
  void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
};

// Stands, faces the hero and fires once per entry, when 70 % of the state's clip has played. Only a
// layer-0 state named "Attack" fires.
class Attack : public eng::StateMachineBehaviour {
 public:
  eng::Ref<ShooterBehaviour> _shooter;
  eng::Ref<PatrolBehaviour> _patroller;
  int AttackID = eng::Animator::StringToHash("Attack");
  bool worked = false;

  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
  void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
  void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;

 private:
  void EndAttack();
};

class Dead : public eng::StateMachineBehaviour {
 public:
  eng::Ref<PatrolBehaviour> _patrol;
  eng::Ref<DeathBehavior> _death;
  int dead_animId = eng::Animator::StringToHash("dead_anim");

  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
  void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
};

// Ends a tease: the bool "teasing" goes false as its state is left.
class Teasing : public eng::StateMachineBehaviour {
 public:
  int teasingId = eng::Animator::StringToHash("teasing");

  void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
};

// A guard's tease: the integer "teasing" becomes 2 as its state is left.
class TeasingState : public eng::StateMachineBehaviour {
 public:
  int teasingId = eng::Animator::StringToHash("teasing");

  void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
};

}  // namespace game
