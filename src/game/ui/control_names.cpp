#include "game/ui/control_names.h"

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

std::string KeyText(eng::Key key) { return Translated("key", eng::KeyName(key)); }
std::string ButtonText(eng::PadButton button) { return Translated("pad", std::string(eng::PadButtonName(button))); }

}  // namespace game
