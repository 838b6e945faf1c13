#include "game/enemies/enemy_collider_controller.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/core/world.h"
#include "game/player/player_position.h"

namespace game {

void EnemyColliderController::Update() {
  const float d = std::fabs(_transform->position().x - PlayerPosition::position.x);
  // Off for as long as the hero is near; switching only on a change keeps it from flickering
  // back on every other frame while he stays there.
  const bool near = d < disX;
  if (_collider->enabled() == near) _collider->SetEnabled(!near);
  // The debug level only, so a normal run's log stays readable; written without allocating.
  char line[32];
  const auto end = std::to_chars(line, line + sizeof line, d).ptr;
  engine().log().Debug(std::string_view(line, static_cast<std::size_t>(end - line)));
}

}  // namespace game
