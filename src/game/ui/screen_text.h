#pragma once
#include <string>
#include <string_view>

namespace eng {
class Text;
}

namespace game {

// A screen text of the active language table by name (the key itself when there is none).
std::string ScreenText(std::string_view key);
// Sets a UI text when the reference holds one.
void ShowText(eng::Text* text, const std::string& value);

}  // namespace game
