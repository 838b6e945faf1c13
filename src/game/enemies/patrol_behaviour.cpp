#include "game/enemies/patrol_behaviour.h"

namespace game {

// The span is fixed once: an enemy pushed away walks back toward it.
void PatrolBehaviour::Start() {
  const eng::Vec3 p = _transform->position();
  rightPoint = {p.x + distance, p.y};
  leftPoint = {p.x - distance, p.y};
  direction = {1.0f, 0.0f};
}

void PatrolBehaviour::DoPatrol() {
  const float x = _transform->position().x;
  if (x >= rightPoint.x) {
    direction = {-1.0f, 0.0f};
  } else if (x <= leftPoint.x) {
    direction = {1.0f, 0.0f};
  }
  // The artwork faces right at +1.
  _transform->localScale = {direction.x > 0.0f ? 1.0f : -1.0f, 1.0f, 1.0f};
  _rigid->SetVelocity({speedX * direction.x, _rigid->velocity().y});
}

void PatrolBehaviour::Stop() { _rigid->SetVelocity({0.0f, _rigid->velocity().y}); }

}  // namespace game
