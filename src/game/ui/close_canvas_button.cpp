/*
 * Raises the click, then swaps the canvases; both must be assigned.
 */
#include "game/ui/close_canvas_button.h"

namespace game {

void CloseCanvasButton::ClickButton() {
  RaiseClick();
  closingCanvas->SetEnabled(false);
  openingCanvas->SetEnabled(true);
}

}  // namespace game
