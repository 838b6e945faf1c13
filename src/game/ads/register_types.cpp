/*
 * Makes the ad controller known to the type registry as "advertController".
 */
#include "engine/content/type_builder.h"
#include "game/ads/advert_controller.h"

namespace game {

void RegisterAdsTypes(eng::TypeRegistry& registry) { registry.Component<advertController>("advertController"); }

}  // namespace game
