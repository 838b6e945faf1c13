#pragma once
#include <array>
#include <cstddef>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/key.h"
#include "game/bot/bot_brain.h"
#include "game/player/control_bindings.h"

namespace eng {
class Input;
}  // namespace eng

namespace game {

class AssignCanvasUIMethods;

// Turns an intent into presses on the engine's input, as a player's fingers would: the player's
// bound keys (arrows held while running, Left Control held while firing, Space pressed once per
// jump), or, where the hero reads the on-screen controls, fingers on those: one resting on
// forward or back and sliding between them, one on fire, one tapping jump; where those are
// hidden, the player's bound pad buttons. The presses reach the game in the next frame's input
// phase, like any key, touch or button.
class BotKeys {
 public:
  void UseBindings(const ControlBindings& bindings) { bindings_ = bindings; }
  enum class Way { Keys, Fingers, Pad };
  // How to press from now on (`controls`: the on-screen controls the fingers press); whatever the
  // other way holds is let go first.
  void Use(eng::Input& input, Way way, AssignCanvasUIMethods* controls = nullptr);
  void Press(eng::Input& input, const BotIntent& intent, float direction);
  // Lets go of every key and finger it holds.
  void ReleaseAll(eng::Input& input);
  // Whether this key's or button's going down in the current frame was the bot's own press.
  bool Pressed(eng::Key key) const;
  bool Pressed(eng::PadButton button) const;
  // Whether a pointer with this number is one of the bot's fingers.
  static bool OwnFinger(int pointer) { return pointer >= kFirstFinger && pointer < kFirstFinger + kFingers; }

 private:
  enum Action { kRight, kLeft, kFire, kJump, kActions };
  enum Finger { kMoveFinger, kFireFinger, kJumpFinger, kFingers };
  enum class Control { None, Forward, Back, Attack, Jump };
  // Past the fingers a person's hand takes first.
  static constexpr int kFirstFinger = 8;
  static constexpr std::array<ControlAction, kActions> kBound{ControlAction::Right, ControlAction::Left,
                                                              ControlAction::Fire, ControlAction::Jump};

  // Holds or lets go of the key or the pad button bound to `action`.
  void SetKey(eng::Input& input, Action action, bool down);
  // Puts a finger down on a control, slides it to another or lifts it (`to` None).
  void Touch(eng::Input& input, Finger finger, Control to);
  bool Centre(Control control, eng::Vec2& centre) const;

  ControlBindings bindings_;
  Way way_ = Way::Keys;
  eng::Ref<AssignCanvasUIMethods> touch_;
  std::array<bool, kActions> held_{};
  std::array<bool, kActions> sent_{};  // went down in the frame the input is about to apply
  std::array<Control, kFingers> on_{};  // the control each finger rests on
  std::array<eng::Vec2, kFingers> at_{};
};

}  // namespace game
