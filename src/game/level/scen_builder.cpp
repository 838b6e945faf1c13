/*
 * Draws a platform from the component's own four lists, using the engine's random generator.
 */
#include "game/level/scen_builder.h"

#include "engine/core/world.h"

namespace game {

eng::TemplateRef ScenBuilder::GetPlatform(HEIGHT_LEVEL height_level) {
  return DrawPlatform({height_level_1, height_level_2, height_level_3, height_level_4}, static_cast<int>(height_level),
                      engine().random());
}

}  // namespace game
