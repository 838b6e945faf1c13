/*
 * Shows the electric-death sprite, enables its animation, then notifies the subscribers.
 */
#include "game/player/electro_death.h"

namespace game {

void ElectroDeath::DoElectricDeath() {
  if (_render) _render->SetEnabled(true);
  if (_anim) _anim->SetEnabled(true);
  _electroDeathHandler.Raise();
}

}  // namespace game
