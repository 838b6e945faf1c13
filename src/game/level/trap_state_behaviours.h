#pragma once
#include "engine/anim/animator.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/ref.h"

namespace game {

class Trap;

// The laser is off: the stop event on entry, getting ready as it is left.
class TrapOff : public eng::StateMachineBehaviour {
 public:
  eng::Ref<Trap> _trap;

  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
  void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
};

// The laser is on: the start event on entry, the laser test every frame.
class TrapOn : public eng::StateMachineBehaviour {
 public:
  eng::Ref<Trap> _trap;

  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
  void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
  void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
};

// How long the trap's phase has left, published as "timeInState": its base length from the trap
// plus a fresh random 0 to 0.5 s each time it begins.
class Cnd_TrapStateEnded : public eng::StateMachineBehaviour {
 public:
  // Numbered apart from Trap::TrapState.
  enum class TrapState { off = 0, on = 1, getting_ready = 2 };

  int timeInStateId = 0;
  float time_in_state = 0.0f;
  float rate = 0.0f;
  eng::Ref<Trap> trap;
  TrapState _trapState = TrapState::off;

  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
  void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override;
};

}  // namespace game

template <>
struct eng::EnumNames<game::Cnd_TrapStateEnded::TrapState> {
  using S = game::Cnd_TrapStateEnded::TrapState;
  static constexpr std::pair<const char*, S> values[] = {
      {"off", S::off}, {"on", S::on}, {"getting_ready", S::getting_ready}};
};
