/*
 * Works out a UI rectangle by climbing the parents up to the view and applying anchors and offsets
 * on the way down. Nothing is cached, so each call repeats the climb.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {
Rect ParentRect(const GameObject& object) {
  if (const GameObject* parent = object.parent()) return RectOf(*parent);
  const UiSystem* ui = object.engine().system<UiSystem>();
  const Vec2 view = ui != nullptr ? ui->viewSize() : kUiViewSize;
  return {0.0f, 0.0f, view.x, view.y};
}
}  // namespace

Rect RectTransform::rect() const {
  Rect p = ParentRect(gameObject());
  // In a parent 1280 wide at x 0, anchors of 0.5 with offsets -100 and 100 give left 540, right
  // 740 and width 200.
  float left = p.x + anchorMin.x * p.w + offsetMin.x;
  float top = p.y + anchorMin.y * p.h + offsetMin.y;
  float right = p.x + anchorMax.x * p.w + offsetMax.x;
  float bottom = p.y + anchorMax.y * p.h + offsetMax.y;
  return {left, top, right - left, bottom - top};
}

Rect RectOf(const GameObject& object) {
  if (const auto* rt = object.GetComponent<RectTransform>()) return rt->rect();
  return ParentRect(object);
}

}  // namespace eng
