#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// A keyboard key by its key code: the symbol the key produces on the current layout (SDL's
// keycode values), so Space is Space and the arrows are the arrows on every layout.
enum class Key : std::int32_t {
  Unknown = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Num0 = '0', Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  F1 = 0x4000003A, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Right = 0x4000004F,
  Left = 0x40000050,
  Down = 0x40000051,
  Up = 0x40000052,
  LeftCtrl = 0x400000E0,
  LeftShift = 0x400000E1,
  LeftAlt = 0x400000E2,
  RightCtrl = 0x400000E4,
  RightShift = 0x400000E5,
  RightAlt = 0x400000E6,
  AppBack = 0x4000010E,  // a phone's Back key
};

// The name an input script uses for a key ("Space", "LeftCtrl", "A"); a key without a name is
// written as its decimal code.
std::string KeyName(Key key);
// Accepts a name of KeyName or a decimal key code.
std::optional<Key> KeyFromName(std::string_view name);
// What a player knows a key by, as SDL names it in English ("Keypad 0", "PageUp", ","); empty for
// a code no key has.
std::string KeyLabel(Key key);

}  // namespace eng
