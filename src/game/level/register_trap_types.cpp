/*
 * Registers the trap, its beam and the state-machine behaviours that refer to a trap, each field
 * under its member name. RegisterLevelTypes calls it last of its four steps.
 */
#include "engine/anim/state_machine_behaviour.h"
#include "engine/content/type_builder.h"
#include "game/level/trap.h"
#include "game/level/trap_beam.h"
#include "game/level/trap_state_behaviours.h"

namespace game {

void RegisterTrapTypes(eng::TypeRegistry& registry) {
  // _transform is Required because CastLaser dereferences it without a null check. While worked is
  // true, CheckLaser returns before it looks at what the beam hit, so a value of true set here
  // keeps the hero unharmed.
  registry.Component<Trap>("Trap")
      .Field("on_effect", &Trap::on_effect, eng::Required)
      .Field("off_effect", &Trap::off_effect, eng::Required)
      .Field("_transform", &Trap::_transform, eng::Required)
      .Field("dir", &Trap::dir)
      .Field("layer", &Trap::layer)
      .Field("dist", &Trap::dist)
      .Field("worked", &Trap::worked)
      .Field("_offRate", &Trap::_offRate)
      .Field("_onRate", &Trap::_onRate)
      .Field("_gettingReadyRate", &Trap::_gettingReadyRate)
      .Field("currentState", &Trap::currentState);
  registry.Component<TrapBeam>("TrapBeam")
      .Field("_trap", &TrapBeam::_trap, eng::Required)
      .Field("_beam", &TrapBeam::_beam, eng::Required)
      .Field("unitLength", &TrapBeam::unitLength);

  using Base = eng::StateMachineBehaviour;
  // Owned rather than Component, as these are behaviours of a state machine and name
  // StateMachineBehaviour as their base.
  registry.Owned<TrapOff>("TrapOff").Base<Base>().Field("_trap", &TrapOff::_trap);
  registry.Owned<TrapOn>("TrapOn").Base<Base>().Field("_trap", &TrapOn::_trap);
  registry.Owned<Cnd_TrapStateEnded>("Cnd_TrapStateEnded")
      .Base<Base>()
      .Field("timeInStateId", &Cnd_TrapStateEnded::timeInStateId)
      .Field("time_in_state", &Cnd_TrapStateEnded::time_in_state)
      .Field("rate", &Cnd_TrapStateEnded::rate)
      .Field("trap", &Cnd_TrapStateEnded::trap)
      .Field("_trapState", &Cnd_TrapStateEnded::_trapState);
}

}  // namespace game
