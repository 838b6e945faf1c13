/*
 * Enabling a canvas enters it in the UiSystem and disabling takes it out; without a UiSystem,
 * neither does anything.
 */
#include "engine/ui/canvas.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace eng {

void Canvas::OnEnable() {
  if (auto* ui = engine().system<UiSystem>()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
  if (auto* ui = engine().system<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace eng
