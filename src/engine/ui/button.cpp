/*
 * Decides whether a click counts and how the button looks. Click checks reacts() itself, while
 * ApplyLook sets the look it is given without checking the button's state, so the caller must
 * choose it.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace eng {

void Button::Awake() {
  // A target that is already set is kept.
  if (targetGraphic.empty()) targetGraphic = GetComponent<Image>();
}

bool Button::reacts() const {
  if (!isActiveAndEnabled() || !interactable) return false;
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  // A button with no canvas above it still reacts.
  return canvas == nullptr || canvas->enabled();
}

void Button::Click() {
  if (reacts()) InvokeAll(onClick);
}

void Button::ApplyLook(Look look) {
  // Stored before the null check, so look() reports the state even without a target image.
  look_ = look;
  Image* image = targetGraphic.get();
  if (image == nullptr) return;
  switch (look) {
    case Look::Normal:
      image->tint = normalColor;
      image->lookSprite = {};
      break;
    case Look::Highlighted:
      image->tint = highlightedColor;
      image->lookSprite = highlightedSprite;
      break;
    case Look::Pressed:
      image->tint = pressedColor;
      image->lookSprite = pressedSprite;
      break;
    case Look::Disabled:
      image->tint = disabledColor;
      image->lookSprite = disabledSprite;
      break;
  }
}

}  // namespace eng
