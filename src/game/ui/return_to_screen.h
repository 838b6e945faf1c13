#pragma once
#include <string>

namespace eng {
class World;
}

namespace game {

// Shows the screen a sub-screen was opened from: the canvas of the first live object of that name
// that has one (a button of the same name on another menu is passed over).
void ReturnToScreen(eng::World& engine, const std::string& name);

}  // namespace game
