/*
 * Registers the health components and the HUD bar by name, each base ahead of the type that names
 * it with Base.
 */
#include "engine/content/type_builder.h"
#include "engine/core/type_registry.h"
#include "game/player/health_ui_element.h"
#include "game/player/player_health_behaviour.h"
#include "game/player/register_types.h"

namespace game {

void RegisterHealthTypes(eng::TypeRegistry& registry) {
  // `health` is private behind Health(); this function is its friend.
  registry.Component<HealthBehavior>("HealthBehavior").Field("health", &HealthBehavior::health);
  // `health` is bound once, on the base; only Immortal is added here.
  registry.Component<PlayerHealthBehaviour>("PlayerHealthBehaviour")
      .Base<HealthBehavior>()
      .Field("Immortal", &PlayerHealthBehaviour::Immortal);
  // Registered without fields, because HealthUIElement names it as its base.
  registry.Component<UIElement>("UIElement");
  registry.Component<HealthUIElement>("HealthUIElement").Base<UIElement>().Field("healthImg", &HealthUIElement::healthImg);
}

}  // namespace game
