/*
 * Describes the shared platform set and the layout component to the type registry, pairing each
 * member with a string name equal to its C++ name. RegisterLevelTypes calls it along with the
 * other level registrations.
 */
#include "engine/content/type_builder.h"
#include "game/level/plt_test.h"
#include "game/level/scen_builder.h"

namespace game {

void RegisterLevelBuilderTypes(eng::TypeRegistry& registry) {
  // An Asset rather than a Component, since Plt_test derives from DataAsset. The list numbers run
  // one ahead of the enum values: LEVEL_3 has the value 2 and draws from height_level_3.
  registry.Asset<Plt_test>("Plt_test")
      .Field("height_level_1", &Plt_test::height_level_1)
      .Field("height_level_2", &Plt_test::height_level_2)
      .Field("height_level_3", &Plt_test::height_level_3)
      .Field("height_level_4", &Plt_test::height_level_4);
  // Every public data member of ScenBuilder has its line here, so a new one needs a line too.
  // _current_level and _previous_level are enums whose names come from the EnumNames
  // specialisation in scen_builder.h; a further level needs an entry there and a case in
  // DrawPlatform.
  registry.Component<ScenBuilder>("ScenBuilder")
      .Field("_platform", &ScenBuilder::_platform)
      .Field("_sets", &ScenBuilder::_sets)
      .Field("enemy", &ScenBuilder::enemy)
      .Field("enemy2", &ScenBuilder::enemy2)
      .Field("enemy3", &ScenBuilder::enemy3)
      .Field("enemy4", &ScenBuilder::enemy4)
      .Field("enemy5", &ScenBuilder::enemy5)
      .Field("star_items_set", &ScenBuilder::star_items_set)
      .Field("star_item_offsetY", &ScenBuilder::star_item_offsetY)
      .Field("box_items", &ScenBuilder::box_items)
      .Field("box_offsetY", &ScenBuilder::box_offsetY)
      .Field("_enemyGroundCheck", &ScenBuilder::_enemyGroundCheck)
      .Field("ufo_set_3", &ScenBuilder::ufo_set_3)
      .Field("ufo_offsetY", &ScenBuilder::ufo_offsetY)
      .Field("ufo_set_5", &ScenBuilder::ufo_set_5)
      .Field("winZone", &ScenBuilder::winZone)
      .Field("ArrowStartLevel", &ScenBuilder::ArrowStartLevel)
      .Field("stopZone", &ScenBuilder::stopZone)
      .Field("stop_offsetX", &ScenBuilder::stop_offsetX)
      .Field("dist", &ScenBuilder::dist)
      .Field("count", &ScenBuilder::count)
      .Field("offsetY", &ScenBuilder::offsetY)
      .Field("_objects", &ScenBuilder::_objects)
      .Field("pos", &ScenBuilder::pos)
      .Field("height_level_1", &ScenBuilder::height_level_1)
      .Field("height_level_2", &ScenBuilder::height_level_2)
      .Field("height_level_3", &ScenBuilder::height_level_3)
      .Field("height_level_4", &ScenBuilder::height_level_4)
      .Field("_current_level", &ScenBuilder::_current_level)
      .Field("_previous_level", &ScenBuilder::_previous_level)
      .Operation("DoBuildLevel_SO", &ScenBuilder::DoBuildLevel_SO);
}

}  // namespace game
