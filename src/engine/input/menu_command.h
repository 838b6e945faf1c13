#pragma once
#include <cstdint>

namespace eng {

// What a menu asks of the player's input: move the selection, take it, or go back. The arrows,
// Return and Escape (or a phone's Back) give them, and so do a gamepad's d-pad, left stick, A and B.
enum class MenuCommand : std::uint8_t { Up, Down, Left, Right, Confirm, Cancel };

}  // namespace eng
