/*
 * Scales, moves, tints and hides a level's touch controls from the stored layout. Start records
 * the rectangles and offsets that content gave them, and Apply computes from those records each
 * time, so repeated changes do not add up. Apply runs at start, when the layout store announces a
 * change, and when Update sees a different safe area. Update also decides each frame whether the
 * controls show.
 */
#include "game/ui/touch_controls_layout.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/ui_system.h"
#include "game/player/mobile_input.h"

namespace game {

namespace {
// Adds the object's own image, then goes down through its children, so pictures at any depth take
// the opacity.
void CollectImages(eng::GameObject& o, std::vector<eng::Ref<eng::Image>>& out) {
  if (auto* image = o.GetComponent<eng::Image>()) out.emplace_back(*image);
  for (std::size_t i = 0; i < o.children().size(); ++i) CollectImages(*o.children()[i], out);
}
}  // namespace

void TouchControlsLayout::Awake() {
  // A change announced before Start is ignored, as managing_ is still false; Start then loads the
  // stored layout itself.
  TouchLayoutStore::Subscribe(TouchLayoutStore::ChangeHandler::Of<&TouchControlsLayout::Apply>(this));
}

void TouchControlsLayout::OnDestroy() {
  // Names the same method and object as in Awake, so that the store does not call a destroyed
  // component.
  TouchLayoutStore::Unsubscribe(TouchLayoutStore::ChangeHandler::Of<&TouchControlsLayout::Apply>(this));
}

void TouchControlsLayout::Start() {
  const auto* ui = engine().system<eng::UiSystem>();
  eng::GameObject* root = controls.get();
  // Without a touch screen the controls are off for good.
  managing_ = ui != nullptr && ui->touchScreen() && root != nullptr;
  if (!managing_) return;
  for (std::size_t i = 0; i < root->children().size(); ++i) {
    eng::GameObject& button = *root->children()[i];
    auto* rect = button.GetComponent<eng::RectTransform>();
    // Only children with an event trigger are placed and scaled; the others keep their place,
    // though their images still take the opacity.
    if (rect == nullptr || button.GetComponent<eng::EventTrigger>() == nullptr) continue;
    const eng::Rect r = rect->rect();
    // Has to be recorded before the first Apply, which overwrites the offsets this rectangle comes
    // from.
    placed_.push_back({eng::Ref<eng::RectTransform>(*rect), {r.x, r.y}, {r.x + r.w, r.y + r.h}});
    for (std::size_t j = 0; j < button.children().size(); ++j) {
      if (auto* inner = button.children()[j]->GetComponent<eng::RectTransform>()) {
        insets_.push_back({eng::Ref<eng::RectTransform>(*inner), inner->offsetMin, inner->offsetMax});
      }
    }
  }
  CollectImages(*root, images_);
  Apply();
}

// Scales the recorded rectangle about a pivot and moves that pivot from the view into the safe
// area. With a view 900 wide, a left inset of 90 and scale 1.5, a control at x 30 to 130 has pivot
// share 0: `from` is 0, `to` is 90, and it lands at 135 to 285. The UI system is used untested
// because managing_ is true only when there is one.
void TouchControlsLayout::Place(const Placed& p, float scale) const {
  eng::RectTransform* rect = p.rect.get();
  if (rect == nullptr) return;
  const eng::UiSystem* ui = engine().system<eng::UiSystem>();
  const eng::SafeArea& safe = ui->safeArea();
  const eng::Vec2 view = ui->viewSize();
  const eng::Vec2 safeMin{safe.left, safe.top};
  const eng::Vec2 safeSize{view.x - safe.left - safe.right, view.y - safe.top - safe.bottom};
  const eng::Vec2 share{TouchPivotShare((p.min.x + p.max.x) * 0.5f, view.x),
                        TouchPivotShare((p.min.y + p.max.y) * 0.5f, view.y)};
  const eng::Vec2 from{share.x * view.x, share.y * view.y};
  const eng::Vec2 to{safeMin.x + share.x * safeSize.x, safeMin.y + share.y * safeSize.y};
  const eng::Vec2 min{to.x + (p.min.x - from.x) * scale, to.y + (p.min.y - from.y) * scale};
  const eng::Vec2 max{to.x + (p.max.x - from.x) * scale, to.y + (p.max.y - from.y) * scale};
  // Back into offsets from the anchors within the parent.
  const eng::Rect parent = rect->gameObject().parent() != nullptr
                               ? eng::RectOf(*rect->gameObject().parent())
                               : eng::Rect{0.0f, 0.0f, view.x, view.y};
  // With a parent at x 0, 900 wide, and an anchor of 1, a left edge at 700 becomes an offset of
  // -200.
  rect->offsetMin = {min.x - parent.x - rect->anchorMin.x * parent.w, min.y - parent.y - rect->anchorMin.y * parent.h};
  rect->offsetMax = {max.x - parent.x - rect->anchorMax.x * parent.w, max.y - parent.y - rect->anchorMax.y * parent.h};
}

void TouchControlsLayout::Apply() {
  if (!managing_) return;
  layout_ = TouchLayoutStore::Load(engine().store(), engine().log());
  // Set before the Update call below, which would otherwise see a changed safe area and call Apply
  // again.
  placedIn_ = engine().system<eng::UiSystem>()->safeArea();
  const float scale = static_cast<float>(layout_.size) / 100.0f;
  for (const Placed& p : placed_) Place(p, scale);
  for (const Inset& in : insets_) {
    if (eng::RectTransform* rect = in.rect.get()) {
      // Insets scale with the control to keep the picture's proportions: at scale 1.5 an offset of
      // 10 becomes 15.
      rect->offsetMin = {in.offsetMin.x * scale, in.offsetMin.y * scale};
      rect->offsetMax = {in.offsetMax.x * scale, in.offsetMax.y * scale};
    }
  }
  for (const auto& tinted : images_) {
    // Replaces the picture's own alpha and does not multiply it: opacity 50 gives 0.5.
    if (eng::Image* image = tinted.get()) image->color.a = static_cast<float>(layout_.opacity) / 100.0f;
  }
  Update();
}

void TouchControlsLayout::Update() {
  if (!managing_) return;
  // A phone turned round moves its notch to the other side.
  if (engine().system<eng::UiSystem>()->safeArea() != placedIn_) Apply();
  const auto* input = engine().system<eng::Input>();
  Show(!layout_.hidden && !(input != nullptr && input->padInUse()));
}

void TouchControlsLayout::Show(bool shown) {
  eng::GameObject* root = controls.get();
  // Acts only on a change, so held input is cleared once per hiding and not every frame.
  if (root == nullptr || shown == root->activeSelf()) return;
  root->SetActive(shown);
  // A finger resting on a control that goes away would never leave it: nothing stays held.
  if (!shown) {
    if (auto* input = engine().FindFirst<MobileInput>()) input->ClearInput();
  }
}

}  // namespace game
