#include "game/level/trap_beam.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "game/level/trap.h"

namespace game {

// The trap's art faces right; its mouth (the muzzle and the sparks around it) turns to the side
// the laser leaves from, so a beam pointing down starts under the emitter, not beside it.
void TrapBeam::Start() {
  const float length = std::hypot(_trap->dir.x, _trap->dir.y);
  if (length <= 0.0f) return;
  const float c = _trap->dir.x / length, s = _trap->dir.y / length;
  for (eng::GameObject* part : _trap->gameObject().children()) {
    const eng::Vec3 p = part->localPosition;
    part->localPosition = {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
  }
}

// After the state machines, so the beam shows the phase the trap is in this frame.
void TrapBeam::LateUpdate() {
  const bool on = _trap->CurrentState() == Trap::TrapState::on;
  if (_beam->enabled() != on) _beam->SetEnabled(on);
  if (!on) return;
  const eng::RaycastHit2D hit = _trap->CastLaser();
  const float length = hit ? hit.distance : _trap->dist;
  eng::GameObject& o = gameObject();
  o.localRotation = std::atan2(_trap->dir.y, _trap->dir.x) * 180.0f / std::numbers::pi_v<float>;
  o.localScale.x = unitLength > 0.0f ? length / unitLength : 0.0f;
}

}  // namespace game
