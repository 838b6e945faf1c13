#include "game/level/trap.h"

#include "engine/content/project_settings.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "game/player/character.h"

namespace game {

void Trap::SetCurrentState(TrapState value) {
  currentState = value;
  if (value == TrapState::off) {
    _stopWorkingHandler.Raise();
  } else if (value == TrapState::on) {
    _startWorkingHandler.Raise();
  }
}

void Trap::Start() {
  playerTag_ = engine().project().TagIndex("Player");
  _initHandler.Raise(*this);
}

eng::RaycastHit2D Trap::CastLaser() const {
  auto* physics = engine().system<eng::PhysicsWorld>();
  if (physics == nullptr) return {};
  // Triggers are areas nobody sees; the beam stops only at what is solid, whatever the project's
  // default for queries.
  return physics->Raycast(_transform->position().xy(), dir, dist, layer, eng::QueryTriggers::Ignore);
}

void Trap::CheckLaser() {
  // Only the first thing the beam meets counts: a wall in front shields the hero behind it.
  const eng::RaycastHit2D hit = CastLaser();
  if (!hit || worked) return;
  eng::GameObject& target = hit.collider->gameObject();
  if (!target.CompareTag(playerTag_)) return;
  worked = true;
  if (auto* hero = target.GetComponent<Character>()) hero->DoElectricDeath();
}

}  // namespace game
