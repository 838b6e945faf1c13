#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// The hero's movement systems, its input components and the interim driver.
void RegisterPlayerTypes(eng::TypeRegistry& registry);
// Health, the hero's health and the HUD bar.
void RegisterHealthTypes(eng::TypeRegistry& registry);

}  // namespace game
