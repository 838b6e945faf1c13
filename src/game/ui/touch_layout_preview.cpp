/*
 * Keeps a small model of the touch controls in step with the stored layout. Start records the
 * offsets content gave the pictures, and Apply works out the new rectangles from those records,
 * not from the current ones, so repeated changes don't add up. Awake and OnDestroy bracket the
 * subscription that calls Apply after a change.
 */
#include "game/ui/touch_layout_preview.h"

#include "engine/core/world.h"
#include "game/ui/touch_layout.h"

namespace game {

void TouchLayoutPreview::Awake() {
  TouchLayoutStore::Subscribe(TouchLayoutStore::ChangeHandler::Of<&TouchLayoutPreview::Apply>(this));
}

void TouchLayoutPreview::OnDestroy() {
  TouchLayoutStore::Unsubscribe(TouchLayoutStore::ChangeHandler::Of<&TouchLayoutPreview::Apply>(this));
}

void TouchLayoutPreview::Start() {
  eng::GameObject* root = frame.get();
  if (root == nullptr) return;
  for (std::size_t i = 0; i < root->children().size(); ++i) {
    eng::GameObject& picture = *root->children()[i];
    auto* rect = picture.GetComponent<eng::RectTransform>();
    auto* image = picture.GetComponent<eng::Image>();
    if (rect == nullptr || image == nullptr) continue;
    shown_.push_back({eng::Ref<eng::RectTransform>(*rect), eng::Ref<eng::Image>(*image), rect->offsetMin, rect->offsetMax});
  }
  started_ = true;
  Apply();
}

void TouchLayoutPreview::Apply() {
  eng::GameObject* root = frame.get();
  // A change can arrive between Awake and Start, when shown_ is still empty; Start calls Apply
  // itself once the list is filled.
  if (!started_ || root == nullptr) return;
  const TouchLayout layout = TouchLayoutStore::Load(engine().store(), engine().log());
  const float scale = static_cast<float>(layout.size) / 100.0f;
  const eng::Rect area = eng::RectOf(*root);
  for (const Shown& s : shown_) {
    eng::RectTransform* rect = s.rect.get();
    if (rect == nullptr) continue;
    rect->gameObject().SetActive(!layout.hidden);
    // Offsets from the frame's top-left corner (the pictures are anchored there).
    const eng::Vec2 centre{(s.offsetMin.x + s.offsetMax.x) * 0.5f, (s.offsetMin.y + s.offsetMax.y) * 0.5f};
    const eng::Vec2 pivot{TouchPivotShare(centre.x, area.w) * area.w, TouchPivotShare(centre.y, area.h) * area.h};
    // With the pivot at 0 and a size of 150, offsets 20 and 40 become 30 and 60; with the pivot at
    // 30 they become 15 and 45.
    rect->offsetMin = {pivot.x + (s.offsetMin.x - pivot.x) * scale, pivot.y + (s.offsetMin.y - pivot.y) * scale};
    rect->offsetMax = {pivot.x + (s.offsetMax.x - pivot.x) * scale, pivot.y + (s.offsetMax.y - pivot.y) * scale};
    if (eng::Image* image = s.image.get()) image->color.a = static_cast<float>(layout.opacity) / 100.0f;
  }
}

}  // namespace game
