#pragma once
#include <array>
#include <cstddef>

#include "engine/input/key.h"
#include "game/bot/bot_brain.h"

namespace eng {
class Input;
}  // namespace eng

namespace game {

// Turns an intent into key presses on the engine's input, as a player's fingers would: arrows
// held while running, Left Control held while firing, Space pressed once per jump. The presses
// reach the game in the next frame's input phase, like any key.
class BotKeys {
 public:
  void Press(eng::Input& input, const BotIntent& intent, float direction);
  // Lets go of every key it holds.
  void ReleaseAll(eng::Input& input);
  // Whether this key's going down in the current frame was the bot's own press.
  bool Pressed(eng::Key key) const;

 private:
  enum Finger { kRight, kLeft, kFire, kJump, kFingers };
  static constexpr std::array<eng::Key, kFingers> kKeys{eng::Key::Right, eng::Key::Left, eng::Key::LeftCtrl,
                                                        eng::Key::Space};
  void Set(eng::Input& input, Finger finger, bool down);

  std::array<bool, kFingers> held_{};
  std::array<bool, kFingers> sent_{};  // went down in the frame the input is about to apply
};

}  // namespace game
