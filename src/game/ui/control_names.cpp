#include "game/ui/control_names.h"

#include <algorithm>
#include <utility>

#include "game/ui/screen_text.h"

namespace game {

namespace {
std::string Translated(const char* prefix, std::string name) {
  const std::string key = prefix + name;
  std::string text = ScreenText(key);
  // The table answers a key it lacks with the key itself.
  return text == key ? name : text;
}
}  // namespace

std::string KeyText(eng::Key key) {
  std::string name = eng::KeyName(key);
  // A key the scripts know only by its code (the keypad, Home, punctuation) was shown as that
  // code: "1073741922" for Keypad 0.
  if (name.size() > 1 && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    std::string label = eng::KeyLabel(key);
    return label.empty() ? name : label;
  }
  return Translated("key", std::move(name));
}
std::string ButtonText(eng::PadButton button) { return Translated("pad", std::string(eng::PadButtonName(button))); }

}  // namespace game
