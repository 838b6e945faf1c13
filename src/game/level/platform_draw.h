#pragma once
#include <vector>

#include "engine/content/asset_store.h"
#include "engine/core/random.h"

namespace game {

// The four platform lists of one height level each, as the level builder and its shared sets hold them.
struct HeightLevelLists {
  const std::vector<eng::TemplateRef>& level1;
  const std::vector<eng::TemplateRef>& level2;
  const std::vector<eng::TemplateRef>& level3;
  const std::vector<eng::TemplateRef>& level4;
};

// One template of the height level's list, drawn uniformly with no memory of earlier draws.
// A level outside 0..3 gives nothing without touching the generator; an empty list gives nothing
// too, since there is no template to draw.
eng::TemplateRef DrawPlatform(const HeightLevelLists& lists, int heightLevel, eng::Random& random);

}  // namespace game
