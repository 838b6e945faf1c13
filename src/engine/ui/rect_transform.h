#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace eng {

// Where a UI element sits: anchors are fractions of the parent's rectangle (0,0 top left, 1,1
// bottom right), offsets are view pixels added to the anchored corners. The defaults fill the
// parent. The parent is the nearest ancestor with a RectTransform, or the whole view.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.0f, 0.0f};
  Vec2 anchorMax{1.0f, 1.0f};
  Vec2 offsetMin{0.0f, 0.0f};  // left, top
  Vec2 offsetMax{0.0f, 0.0f};  // right, bottom

  Rect rect() const;
};

// The view rectangle of an object: its RectTransform's, or its parent's when it has none.
Rect RectOf(const GameObject& object);

}  // namespace eng
