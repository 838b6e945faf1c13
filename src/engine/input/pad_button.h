#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// A gamepad button as SDL's game-controller layer names it, the same on every make of pad. The
// analogue controls count as buttons too: a trigger pulled, or the left stick pushed, past half way.
enum class PadButton : std::uint8_t {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight,
  LeftTrigger, RightTrigger, StickLeft, StickRight, StickUp, StickDown,
};
constexpr int kPadButtonCount = static_cast<int>(PadButton::StickDown) + 1;

// The name an input script uses ("A", "DPadLeft", "StickRight").
std::string_view PadButtonName(PadButton button);
std::optional<PadButton> PadButtonFromName(std::string_view name);
// A stored number back to a button; nullopt when it is none.
std::optional<PadButton> PadButtonFromIndex(int index);

}  // namespace eng
