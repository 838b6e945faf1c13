/*
 * Maps key codes to script names and back, and to the labels a player sees. KeyName and
 * KeyFromName share one table for the special keys and work out letters, digits and F1 to F12 from
 * their codes, with the decimal code as the last resort. A change to one of the two needs its
 * mirror in the other.
 */
#include "engine/input/key.h"

#include <SDL_keyboard.h>
#include <SDL_keycode.h>

#include <charconv>
#include <utility>

namespace eng {

// key.h writes SDL's numbers out by hand; these checks stop the build if one drifts. Z and F12 are
// the ends of counted runs, so a slip inside a run shows there.
static_assert(static_cast<std::int32_t>(Key::Space) == SDLK_SPACE);
static_assert(static_cast<std::int32_t>(Key::Escape) == SDLK_ESCAPE);
static_assert(static_cast<std::int32_t>(Key::Z) == SDLK_z);
static_assert(static_cast<std::int32_t>(Key::F12) == SDLK_F12);
static_assert(static_cast<std::int32_t>(Key::Right) == SDLK_RIGHT);
static_assert(static_cast<std::int32_t>(Key::Left) == SDLK_LEFT);
static_assert(static_cast<std::int32_t>(Key::Down) == SDLK_DOWN);
static_assert(static_cast<std::int32_t>(Key::Up) == SDLK_UP);
static_assert(static_cast<std::int32_t>(Key::LeftCtrl) == SDLK_LCTRL);
static_assert(static_cast<std::int32_t>(Key::RightAlt) == SDLK_RALT);

namespace {
constexpr std::pair<const char*, Key> kNamedKeys[] = {
    {"Backspace", Key::Backspace}, {"Tab", Key::Tab},         {"Return", Key::Return},
    {"Escape", Key::Escape},       {"Space", Key::Space},     {"Delete", Key::Delete},
    {"Right", Key::Right},         {"Left", Key::Left},       {"Down", Key::Down},
    {"Up", Key::Up},               {"LeftCtrl", Key::LeftCtrl}, {"LeftShift", Key::LeftShift},
    {"LeftAlt", Key::LeftAlt},     {"RightCtrl", Key::RightCtrl}, {"RightShift", Key::RightShift},
    {"RightAlt", Key::RightAlt},
};

std::int32_t Code(Key key) { return static_cast<std::int32_t>(key); }
}  // namespace

std::string KeyName(Key key) {
  for (const auto& [name, k] : kNamedKeys) {
    if (k == key) return name;
  }
  const std::int32_t code = Code(key);
  // Letter codes are the lowercase characters but names are uppercase: 97 - 97 + 65 gives "A".
  if (code >= 'a' && code <= 'z') return std::string(1, static_cast<char>(code - 'a' + 'A'));
  if (code >= '0' && code <= '9') return std::string(1, static_cast<char>(code));
  // F5 is four past F1, so 4 + 1 gives "F5".
  if (code >= Code(Key::F1) && code <= Code(Key::F12)) return "F" + std::to_string(code - Code(Key::F1) + 1);
  return std::to_string(code);
}

std::optional<Key> KeyFromName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  for (const auto& [n, k] : kNamedKeys) {
    if (name == n) return k;
  }
  // Comes before the decimal codes, so "8" is the digit key (code 56), not code 8, which is
  // Backspace.
  if (name.size() == 1) {
    char ch = name[0];
    if (ch >= 'A' && ch <= 'Z') return static_cast<Key>(ch - 'A' + 'a');
    if (ch >= '0' && ch <= '9') return static_cast<Key>(ch);
  }
  // A name that fails here, such as "F13", falls through to the decimal parse, which refuses it
  // too.
  if (name[0] == 'F' && name.size() <= 3) {
    int n = 0;
    auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    if (ec == std::errc() && end == name.data() + name.size() && n >= 1 && n <= 12) {
      return static_cast<Key>(Code(Key::F1) + n - 1);
    }
  }
  std::int32_t code = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), code);
  // Zero is Key::Unknown, so it and negative codes give no key.
  if (ec == std::errc() && end == name.data() + name.size() && code > 0) return static_cast<Key>(code);
  return std::nullopt;
}

std::string KeyLabel(Key key) {
  // An empty name starts with the zero byte and so also returns empty. The unsigned cast keeps the
  // first byte of a non-ASCII UTF-8 name from comparing as negative.
  const char* name = SDL_GetKeyName(static_cast<SDL_Keycode>(Code(key)));
  // SDL writes a code below the printable ones as that character itself.
  if (name == nullptr || static_cast<unsigned char>(name[0]) < ' ') return {};
  return name;
}

}  // namespace eng
