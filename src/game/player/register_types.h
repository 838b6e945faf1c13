#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// The hero: movement systems, input, health, weapon and the character controller.
void RegisterPlayerTypes(eng::TypeRegistry& registry);
// Health, the hero's health and the HUD bar.
void RegisterHealthTypes(eng::TypeRegistry& registry);
// The weapon bases, the hero's rifle and its weapon system and handler assets.
void RegisterWeaponTypes(eng::TypeRegistry& registry);

}  // namespace game
