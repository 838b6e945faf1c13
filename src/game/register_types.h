#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// Every component and data asset type of the game, under the names content uses.
void RegisterGameTypes(eng::TypeRegistry& registry);

}  // namespace game
