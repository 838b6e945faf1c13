/*
 * Runs a small state machine over a copy of the control bindings: idle, waiting for a key, or
 * waiting for a pad button. RebindKey and RebindPad start a wait, Update ends it with the first
 * press that can be bound, and Back gives it up. A new binding is saved by Bind and loaded again
 * by Refresh, so the labels show what the store holds. The waiting state and the chosen action
 * last between frames, and Refresh draws them as "..." and a prompt.
 */
#include "game/ui/controls_screen.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/ui/control_names.h"
#include "game/ui/return_to_screen.h"
#include "game/ui/screen_text.h"

namespace game {

namespace {
constexpr eng::Color kPlain{1.0f, 1.0f, 1.0f, 1.0f};
constexpr eng::Color kConflict{1.0f, 0.35f, 0.3f, 1.0f};

std::string ActionText(ControlAction a) {
  // The order must follow ControlBindings::Index, as must the arrays in KeyText and PadText.
  static constexpr const char* kKeys[] = {"controlsLeft", "controlsRight", "controlsJump", "controlsFire"};
  return ScreenText(kKeys[ControlBindings::Index(a)]);
}

// "{action}" in a screen text becomes the action's name.
std::string WithAction(std::string text, ControlAction a) {
  // The placeholder is 8 characters long, the length replaced below. Only the first one is
  // replaced, and a text without it passes unchanged.
  const auto at = text.find("{action}");
  if (at != std::string::npos) text.replace(at, 8, ActionText(a));
  return text;
}

// The colour is set on each call, so a red label turns white again once its conflict is gone.
void Paint(eng::Text* text, const std::string& value, bool conflict) {
  ShowText(text, value);
  if (text != nullptr) text->color = conflict ? kConflict : kPlain;
}
}  // namespace

void ControlsScreen::Start() { Refresh(); }

// A wait left over from the last time the screen was shown is dropped, or the next key pressed
// would be bound.
void ControlsScreen::OnEnable() {
  StopWaiting();
  Refresh();
}

eng::Text* ControlsScreen::KeyText(ControlAction a) const {
  const eng::Ref<eng::Text>* texts[] = {&_leftKey, &_rightKey, &_jumpKey, &_fireKey};
  return texts[ControlBindings::Index(a)]->get();
}

eng::Text* ControlsScreen::PadText(ControlAction a) const {
  const eng::Ref<eng::Text>* texts[] = {&_leftPad, &_rightPad, &_jumpPad, &_firePad};
  return texts[ControlBindings::Index(a)]->get();
}

void ControlsScreen::Refresh() {
  // This replaces the copy in memory, so a change must be saved before Refresh or it is lost.
  bindings_ = ControlBindingStore::Load(engine().store(), engine().log());
  bool conflicts = false;
  for (ControlAction a : kControlActions) {
    const bool key = bindings_.KeyConflicts(a);
    const bool pad = bindings_.ButtonConflicts(a);
    conflicts = conflicts || key || pad;
    const bool keyWaited = waiting_ == Waiting::Key && action_ == a;
    const bool padWaited = waiting_ == Waiting::Pad && action_ == a;
    // The namespace is needed: inside the class, KeyText alone means the member that finds the
    // label of an action.
    Paint(KeyText(a), keyWaited ? std::string("...") : game::KeyText(bindings_.key(a)), key);
    Paint(PadText(a), padWaited ? std::string("...") : ButtonText(bindings_.button(a)), pad);
  }
  std::string hint = waiting_ == Waiting::Key   ? WithAction(ScreenText("controlsPressKey"), action_)
                     : waiting_ == Waiting::Pad ? WithAction(ScreenText("controlsPressButton"), action_)
                     : conflicts                ? ScreenText("controlsConflict")
                                                : ScreenText("controlsHint");
  // A prompt hides the conflict message, so the hint is red only when it really shows that
  // message.
  Paint(_hint.get(), hint, waiting_ == Waiting::None && conflicts);
}

void ControlsScreen::Wait(Waiting what, int action) {
  // While a key is awaited the screen's buttons still take Return, A or a click: the key or button
  // that pressed one is the one to bind, not a new wait.
  if (waiting_ != Waiting::None || action < 0 || action >= kControlActionCount) return;
  RaiseClick();
  waiting_ = what;
  action_ = kControlActions[static_cast<std::size_t>(action)];
  // The press that chose the action is not the one to bind.
  waitFrom_ = engine().time().frameCount + 1;
  Refresh();
}

void ControlsScreen::RebindKey(int action) { Wait(Waiting::Key, action); }
void ControlsScreen::RebindPad(int action) { Wait(Waiting::Pad, action); }

void ControlsScreen::StopWaiting() {
  if (waiting_ == Waiting::None) return;
  waiting_ = Waiting::None;
}

void ControlsScreen::Bind(const ControlBindings& bindings) {
  StopWaiting();
  ControlBindingStore::Save(engine().store(), bindings);
  Refresh();
}

void ControlsScreen::Update() {
  // A wait begun in frame 100 has waitFrom_ at 101, so presses seen in frame 100 are ignored.
  if (waiting_ == Waiting::None || engine().time().frameCount < waitFrom_) return;
  const auto* input = engine().system<eng::Input>();
  if (input == nullptr) return;
  ControlBindings next = bindings_;
  if (waiting_ == Waiting::Key) {
    for (eng::Key key : input->keysDown()) {
      // A key that cannot be bound is passed over and the wait goes on. The first one in the list
      // that can be bound wins.
      if (!BindableKey(key)) continue;
      next.SetKey(action_, key);
      Bind(next);
      return;
    }
    // Pad buttons are not looked at while a key is awaited.
    return;
  }
  for (int i = 0; i < eng::kPadButtonCount; ++i) {
    const auto button = static_cast<eng::PadButton>(i);
    if (!input->GetButtonDown(button) || !BindableButton(button)) continue;
    next.SetButton(action_, button);
    Bind(next);
    return;
  }
}

void ControlsScreen::RestoreDefaults() {
  if (waiting_ != Waiting::None) return;
  RaiseClick();
  // Freshly made bindings hold the defaults, which are saved like a player's own choice.
  Bind(ControlBindings{});
}

void ControlsScreen::Back() {
  if (waiting_ != Waiting::None) {
    // B goes back in menus, but while a pad button is awaited it is the one to bind.
    const auto* input = engine().system<eng::Input>();
    if (waiting_ == Waiting::Pad && input != nullptr && input->GetButtonDown(eng::PadButton::B)) return;
    // A click on Back (or Escape) gives the wait up.
    StopWaiting();
    Refresh();
    return;
  }
  // Reached only with no wait going on, so leaving during a wait takes two presses: one to give it
  // up, one to go back.
  RaiseClick();
  if (auto* canvas = GetComponent<eng::Canvas>()) canvas->SetEnabled(false);
  ReturnToScreen(engine(), returnTo);
}

}  // namespace game
