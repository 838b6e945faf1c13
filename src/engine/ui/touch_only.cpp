/*
 * Switches its object off unless a UI system is present and reports a touch screen.
 */
#include "engine/ui/touch_only.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace eng {

void TouchOnly::Awake() {
  auto* ui = engine().system<UiSystem>();
  if (ui == nullptr || !ui->touchScreen()) gameObject().SetActive(false);
}

}  // namespace eng
