#include "game/bot/bot_keys.h"

#include "engine/input/input.h"

namespace game {

void BotKeys::Set(eng::Input& input, Finger finger, bool down) {
  const auto f = static_cast<std::size_t>(finger);
  if (held_[f] == down) return;
  held_[f] = down;
  eng::InputEvent e;
  e.device = eng::InputDevice::Key;
  e.action = down ? eng::InputAction::Down : eng::InputAction::Up;
  e.key = kKeys[f];
  input.Inject(e);
  if (down) sent_[f] = true;
}

void BotKeys::Press(eng::Input& input, const BotIntent& intent, float direction) {
  sent_.fill(false);
  const bool right = direction > 0.0f ? intent.forward : intent.back;
  const bool left = direction > 0.0f ? intent.back : intent.forward;
  Set(input, kRight, right);
  Set(input, kLeft, left && !right);
  Set(input, kFire, intent.fire);
  // A jump is a fresh press: the key comes up in the frame after it went down.
  Set(input, kJump, intent.jump && !held_[kJump]);
}

void BotKeys::ReleaseAll(eng::Input& input) {
  sent_.fill(false);
  for (int f = 0; f < kFingers; ++f) Set(input, static_cast<Finger>(f), false);
}

bool BotKeys::Pressed(eng::Key key) const {
  for (std::size_t f = 0; f < kKeys.size(); ++f) {
    if (kKeys[f] == key && sent_[f]) return true;
  }
  return false;
}

}  // namespace game
