/*
 * Compares the wanted state of the bot's actions and fingers with what it already holds, and
 * injects an event only for a difference, so a held direction costs one event and not one per
 * frame. Use picks between keys, pad and fingers, and Press then works in that way alone. Both
 * release through the same helpers that press, so held_ and on_ stay in step with the events sent.
 * sent_ keeps the presses of the latest Press call for Pressed to match.
 */
#include "game/bot/bot_keys.h"

#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/assign_canvas_ui_methods.h"

namespace game {

void BotKeys::SetKey(eng::Input& input, Action action, bool down) {
  const auto a = static_cast<std::size_t>(action);
  if (held_[a] == down) return;
  held_[a] = down;
  eng::InputEvent e;
  e.action = down ? eng::InputAction::Down : eng::InputAction::Up;
  // A release looks its key or button up again, so way_ and bindings_ may change only while
  // nothing is held; Use and BotPlayer::StartLevel let go first.
  if (way_ == Way::Pad) {
    e.device = eng::InputDevice::Pad;
    e.button = bindings_.button(kBound[a]);
  } else {
    e.device = eng::InputDevice::Key;
    e.key = bindings_.key(kBound[a]);
  }
  input.Inject(e);
  // Only presses are marked, since Pressed answers for keys going down and not for releases.
  if (down) sent_[a] = true;
}

bool BotKeys::Centre(Control control, eng::Vec2& centre) const {
  const AssignCanvasUIMethods* controls = touch_.get();
  if (controls == nullptr) return false;
  const eng::Ref<eng::EventTrigger>* button = nullptr;
  switch (control) {
    case Control::Forward: button = &controls->forwardButton; break;
    case Control::Back: button = &controls->backButton; break;
    case Control::Attack: button = &controls->attackButton; break;
    case Control::Jump: button = &controls->jumpButton; break;
    case Control::None: return false;
  }
  const eng::EventTrigger* trigger = button->get();
  if (trigger == nullptr) return false;
  const eng::Rect r = eng::RectOf(trigger->gameObject());
  centre = {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
  return true;
}

void BotKeys::Touch(eng::Input& input, Finger finger, Control to) {
  const auto f = static_cast<std::size_t>(finger);
  if (on_[f] == to) return;
  eng::Vec2 centre;
  // A control that cannot be found counts as None, so a finger resting elsewhere lifts; the second
  // comparison then keeps a finger that is already up from sending another Up.
  if (to != Control::None && !Centre(to, centre)) to = Control::None;
  if (on_[f] == to) return;
  eng::InputEvent e;
  e.device = eng::InputDevice::Pointer;
  e.pointer = kFirstFinger + static_cast<int>(finger);
  if (to == Control::None) {
    e.action = eng::InputAction::Up;
    // The finger lifts where it last was, which needs no lookup of a control that may be gone.
    e.position = at_[f];
  } else {
    // Forward to Back is a Move of the same pointer; only a finger coming from None goes Down.
    e.action = on_[f] == Control::None ? eng::InputAction::Down : eng::InputAction::Move;
    e.position = at_[f] = centre;
  }
  on_[f] = to;
  input.Inject(e);
}

void BotKeys::Use(eng::Input& input, Way way, AssignCanvasUIMethods* controls) {
  // BotPlayer calls this every frame before Press, so without this return each hold would be
  // broken every frame.
  if (way == way_ && touch_.get() == controls) return;
  ReleaseAll(input);
  way_ = way;
  touch_ = controls;
}

void BotKeys::Press(eng::Input& input, const BotIntent& intent, float direction) {
  sent_.fill(false);
  // Forward means toward the finish: with direction -1 and intent.forward set, right is false and
  // left true. If both are asked for, right wins, so the two are never held together.
  const bool right = direction > 0.0f ? intent.forward : intent.back;
  const bool left = (direction > 0.0f ? intent.back : intent.forward) && !right;
  if (way_ == Way::Fingers) {
    Touch(input, kMoveFinger, right ? Control::Forward : left ? Control::Back : Control::None);
    Touch(input, kFireFinger, intent.fire ? Control::Attack : Control::None);
    // A jump is a fresh press: the finger comes up in the frame after it went down.
    Touch(input, kJumpFinger, intent.jump && on_[kJumpFinger] == Control::None ? Control::Jump : Control::None);
    return;
  }
  SetKey(input, kRight, right);
  SetKey(input, kLeft, left);
  SetKey(input, kFire, intent.fire);
  // While the intent keeps asking for a jump, the key alternates down, up, down from call to call.
  SetKey(input, kJump, intent.jump && !held_[kJump]);
}

void BotKeys::ReleaseAll(eng::Input& input) {
  sent_.fill(false);
  for (int a = 0; a < kActions; ++a) SetKey(input, static_cast<Action>(a), false);
  for (int f = 0; f < kFingers; ++f) Touch(input, static_cast<Finger>(f), Control::None);
}

bool BotKeys::Pressed(eng::Key key) const {
  for (std::size_t a = 0; a < kBound.size(); ++a) {
    // Presses made with fingers or the pad never match a key here; fingers are told apart by
    // OwnFinger.
    if (way_ == Way::Keys && bindings_.key(kBound[a]) == key && sent_[a]) return true;
  }
  return false;
}

bool BotKeys::Pressed(eng::PadButton button) const {
  for (std::size_t a = 0; a < kBound.size(); ++a) {
    if (way_ == Way::Pad && bindings_.button(kBound[a]) == button && sent_[a]) return true;
  }
  return false;
}

}  // namespace game
