/*
 * Translates gamepad buttons to script names and back through one table indexed by the enum's
 * value.
 */
#include "engine/input/pad_button.h"

#include <array>

namespace eng {

namespace {
// The order must follow PadButton exactly, since the position is the button; a new button needs
// its name at the same place.
constexpr std::array<std::string_view, kPadButtonCount> kNames = {
    "A",           "B",           "X",        "Y",         "Back",         "Guide",       "Start",
    "LeftStick",   "RightStick",  "LeftShoulder", "RightShoulder", "DPadUp", "DPadDown", "DPadLeft",
    "DPadRight",   "LeftTrigger", "RightTrigger", "StickLeft", "StickRight", "StickUp",   "StickDown",
};
}  // namespace

// Does no range check, so a number from outside should pass through PadButtonFromIndex first.
std::string_view PadButtonName(PadButton button) { return kNames[static_cast<std::size_t>(button)]; }

std::optional<PadButton> PadButtonFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<PadButton>(i);
  }
  return std::nullopt;
}

std::optional<PadButton> PadButtonFromIndex(int index) {
  if (index < 0 || index >= kPadButtonCount) return std::nullopt;
  return static_cast<PadButton>(index);
}

}  // namespace eng
