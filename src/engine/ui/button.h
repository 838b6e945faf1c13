#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_callback.h"

namespace eng {

class Image;

// A clickable UI element. It reacts while enabled and interactable on a canvas that is shown (a
// pop-up switched off takes its buttons with it); its target graphic (the Image on its own object
// unless content names another) is tinted by state and may swap its picture.
class Button : public Component {
 public:
  enum class Look { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;
  Ref<Image> targetGraphic;
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color highlightedColor{1.0f, 0.92f, 0.7f, 1.0f};
  Color pressedColor{0.75f, 0.7f, 0.6f, 1.0f};
  Color disabledColor{0.55f, 0.55f, 0.55f, 0.7f};
  // Optional pictures for the looks; without one the look only tints the target's own sprite.
  Sprite highlightedSprite;
  Sprite pressedSprite;
  Sprite disabledSprite;
  UiCallbackList onClick;

  void Awake() override;

  bool reacts() const;
  // Runs the click callbacks when the button reacts.
  void Click();
  // Applies the look of a state to the target graphic.
  void ApplyLook(Look look);
  Look look() const { return look_; }

 private:
  Look look_ = Look::Normal;
};

}  // namespace eng
