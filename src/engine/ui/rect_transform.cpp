#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"

namespace eng {

namespace {
Rect ParentRect(const GameObject& object) {
  const GameObject* parent = object.parent();
  return parent != nullptr ? RectOf(*parent) : Rect{0.0f, 0.0f, kUiViewSize.x, kUiViewSize.y};
}
}  // namespace

Rect RectTransform::rect() const {
  Rect p = ParentRect(gameObject());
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
