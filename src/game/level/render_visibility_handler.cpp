/*
 * Stores each change of visibility before raising its event, so a listener reading isVisible gets
 * the new value.
 */
#include "game/level/render_visibility_handler.h"

namespace game {

void RenderVisibilityHandler::OnBecameVisible() {
  isVisible_ = true;
  _becameVisible.Raise();
}

void RenderVisibilityHandler::OnBecameInvisible() {
  isVisible_ = false;
  _becameInvisible.Raise();
}

}  // namespace game
