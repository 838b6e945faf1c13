#pragma once
#include <vector>

#include "engine/content/asset_store.h"
#include "engine/core/data_asset.h"
#include "engine/core/random.h"
#include "game/level/scen_builder.h"

namespace game {

// A shareable set of platform templates by height level. It only names the templates; the
// objects made from them belong to their scenes.
class Plt_test : public eng::DataAsset {
 public:
  std::vector<eng::TemplateRef> height_level_1, height_level_2, height_level_3, height_level_4;

  // Data assets have no engine of their own: the caller hands over the engine's generator.
  eng::TemplateRef GetPlatform(ScenBuilder::HEIGHT_LEVEL height_level, eng::Random& random) const {
    return DrawPlatform({height_level_1, height_level_2, height_level_3, height_level_4},
                        static_cast<int>(height_level), random);
  }
};

}  // namespace game
