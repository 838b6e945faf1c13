/*
 * Brings the registration of all level types together. RegisterLevelTypes is the way in: it runs
 * the scenery, builder and trap functions defined in their own files, and the collectibles and
 * zones registered here.
 */
#include "engine/content/type_builder.h"
#include "engine/core/type_registry.h"
#include "game/level/box_collectibles.h"
#include "game/level/death_zone_controller.h"
#include "game/level/star_collectibles.h"
#include "game/level/win_zone_controller.h"

namespace game {

// Declared here instead of in a header, so a changed signature must be repeated here or linking
// fails.
void RegisterSceneryTypes(eng::TypeRegistry& registry);
void RegisterLevelBuilderTypes(eng::TypeRegistry& registry);
void RegisterTrapTypes(eng::TypeRegistry& registry);

namespace {
void RegisterCollectibleTypes(eng::TypeRegistry& r) {
  r.Component<Collectibles>("Collectibles")
      .Field("worked", &Collectibles::worked)
      .Field("_transform", &Collectibles::_transform)
      .Field("value", &Collectibles::value);
  // Star and box name Collectibles as their base, so worked, _transform and value are listed only
  // there.
  r.Component<StarCollectibles>("StarCollectibles").Base<Collectibles>();
  r.Component<BoxCollectibles>("BoxCollectibles")
      .Base<Collectibles>()
      .Field("_spawnPoint", &BoxCollectibles::_spawnPoint)
      .Field("OffsetY", &BoxCollectibles::OffsetY)
      .Field("_anim", &BoxCollectibles::_anim)
      .Field("_open", &BoxCollectibles::_open)
      .Field("_render", &BoxCollectibles::_render);
  // Both zones are registered without fields; the pit's damage is the constant kDamage.
  r.Component<WinZoneController>("WinZoneController");
  r.Component<DeathZoneController>("DeathZoneController");
}
}  // namespace

void RegisterLevelTypes(eng::TypeRegistry& registry) {
  RegisterSceneryTypes(registry);
  RegisterLevelBuilderTypes(registry);
  RegisterCollectibleTypes(registry);
  RegisterTrapTypes(registry);
}

}  // namespace game
