#pragma once
#include <cstdint>

#include "engine/core/math.h"
#include "engine/input/key.h"
#include "engine/input/pad_button.h"

namespace eng {

enum class InputDevice : std::uint8_t { Key, Pointer, Window, Pad };
enum class InputAction : std::uint8_t { Down, Up, Move, Quit, Background, Foreground, Connect, Disconnect };

// One input event, live or from a script: a key went down or up, a pointer went down, up or
// moved, a gamepad button went down or up or a gamepad was plugged in or out, or the window was
// asked to close or went to the background and back.
struct InputEvent {
  std::uint64_t frame = 0;  // the engine frame it belongs to; the first frame is 1
  InputDevice device = InputDevice::Key;
  InputAction action = InputAction::Down;
  Key key = Key::Unknown;  // key events
  int pointer = 0;         // pointer events: 0 is the mouse, 1 and up are fingers
  Vec2 position;           // pointer events, in logical view coordinates
  PadButton button = PadButton::A;  // pad Down and Up events

  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

// A pointer event of this frame, as the UI reads it.
struct PointerEvent {
  int pointer = 0;
  InputAction action = InputAction::Down;  // Down, Up or Move
  Vec2 position;

  friend bool operator==(const PointerEvent&, const PointerEvent&) = default;
};

}  // namespace eng
