/*
 * Turns button presses into edits of the stored touch layout. Each edit loads the layout afresh,
 * changes one field, saves the whole and then calls Refresh, which reads the store again, so the
 * texts show what was kept rather than a copy held here. The order matters: a Refresh before Save
 * would show the old value.
 */
#include "game/ui/touch_layout_screen.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "game/ui/return_to_screen.h"
#include "game/ui/screen_text.h"
#include "game/ui/touch_layout.h"

namespace game {

void TouchLayoutScreen::Refresh() {
  const TouchLayout layout = TouchLayoutStore::Load(engine().store(), engine().log());
  ShowText(_sizeValue.get(), std::to_string(layout.size) + " %");
  ShowText(_opacityValue.get(), std::to_string(layout.opacity) + " %");
  ShowText(_shownValue.get(), ScreenText(layout.hidden ? "settingsOff" : "settingsOn"));
}

void TouchLayoutScreen::ChangeSize(int steps) {
  RaiseClick();
  TouchLayout layout = TouchLayoutStore::Load(engine().store(), engine().log());
  // At a step of 10, one step up from 155 gives 165 and is held at 160; unclamped, Load would take
  // it as damaged and return the default.
  layout.size = std::clamp(layout.size + steps * step, TouchLayout::kMinSize, TouchLayout::kMaxSize);
  TouchLayoutStore::Save(engine().store(), layout);
  Refresh();
}

void TouchLayoutScreen::ChangeOpacity(int steps) {
  RaiseClick();
  TouchLayout layout = TouchLayoutStore::Load(engine().store(), engine().log());
  layout.opacity = std::clamp(layout.opacity + steps * step, TouchLayout::kMinOpacity, TouchLayout::kMaxOpacity);
  TouchLayoutStore::Save(engine().store(), layout);
  Refresh();
}

void TouchLayoutScreen::ToggleShown() {
  RaiseClick();
  TouchLayout layout = TouchLayoutStore::Load(engine().store(), engine().log());
  layout.hidden = !layout.hidden;
  TouchLayoutStore::Save(engine().store(), layout);
  Refresh();
}

void TouchLayoutScreen::Back() {
  RaiseClick();
  if (auto* canvas = GetComponent<eng::Canvas>()) canvas->SetEnabled(false);
  ReturnToScreen(engine(), returnTo);
}

}  // namespace game
