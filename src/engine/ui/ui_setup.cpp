/*
 * Makes the UI known to the engine in two separate steps. RegisterUiTypes ties the names used in
 * content to members and operations, with ranges where an extreme value would do harm. InstallUi
 * builds the UI system, opens its font and hands the system over to the engine.
 */
#include "engine/ui/ui_setup.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/content/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_only.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {
// Anchors are shares of the parent's rectangle; offsets are pixels of the 1280x720 view. Far
// past either, a rectangle (and a text laid out in it) grows to a picture SDL cannot allocate.
constexpr Range kAnchor{-10, 10};
constexpr Range kOffset{-10000, 10000};
// The lower end keeps content from asking for an empty or negative size, the upper end bounds how
// large a rendered text gets.
constexpr Range kFontSize{1, 256};
}  // namespace

// The quoted names are the ones content is written with, so changing one breaks the scenes that
// use it.
void RegisterUiTypes(TypeRegistry& registry) {
  registry.Component<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin, kAnchor)
      .Field("anchorMax", &RectTransform::anchorMax, kAnchor)
      .Field("offsetMin", &RectTransform::offsetMin, kOffset)
      .Field("offsetMax", &RectTransform::offsetMax, kOffset);
  registry.Component<Canvas>("Canvas").Field("sortOrder", &Canvas::sortOrder).Field("onCancel", &Canvas::onCancel);
  registry.Component<Image>("Image")
      .Field("sprite", &Image::sprite)
      .Field("color", &Image::color)
      .Field("fillAmount", &Image::fillAmount)
      .Field("raycastTarget", &Image::raycastTarget)
      .Field("cover", &Image::cover)
      .Field("coverAnchor", &Image::coverAnchor);
  // The picture cache and the rebuild count are working state and are not offered to content.
  registry.Component<Text>("Text")
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize, kFontSize)
      .Field("color", &Text::color)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("glyphs", &Text::glyphs)
      .Field("raycastTarget", &Text::raycastTarget);
  // Click is registered as an operation, so a callback can name component "Button" with operation
  // "Click".
  registry.Component<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("normalColor", &Button::normalColor)
      .Field("highlightedColor", &Button::highlightedColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Field("highlightedSprite", &Button::highlightedSprite)
      .Field("pressedSprite", &Button::pressedSprite)
      .Field("disabledSprite", &Button::disabledSprite)
      .Field("onClick", &Button::onClick)
      .Operation("Click", &Button::Click);
  registry.Struct<EventTrigger::Entry>("EventTriggerEntry")
      .Field("eventID", &EventTrigger::Entry::eventID)
      .Field("callback", &EventTrigger::Entry::callback);
  registry.Component<EventTrigger>("EventTrigger").Field("triggers", &EventTrigger::triggers);
  // It has no fields: being on an object is the whole setting.
  registry.Component<TouchOnly>("TouchOnly");
}

void InstallUi(Engine& engine, bool touchScreen, const SafeArea& safeArea, Vec2 viewSize) {
  auto ui = std::make_unique<UiSystem>(UiSystem::Settings{touchScreen, safeArea, viewSize});
  // OpenFont throws when the font cannot be opened. Coming before AddSystem, it leaves the engine
  // without a UI system in that case, and the unique_ptr frees the one made here.
  ui->OpenFont(engine);
  engine.AddSystem(std::move(ui));
}

}  // namespace eng
