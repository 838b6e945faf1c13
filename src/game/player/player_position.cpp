/*
 * Copies the hero's position into the shared static, first in Start so that a value exists before
 * the first LateUpdate.
 */
#include "game/player/player_position.h"

namespace game {

void PlayerPosition::Start() {
  _transform = eng::Ref<eng::GameObject>(&gameObject());
  position = _transform->position();
}

void PlayerPosition::LateUpdate() { position = _transform->position(); }

}  // namespace game
