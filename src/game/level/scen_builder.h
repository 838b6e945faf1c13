#pragma once
#include <vector>

#include "engine/content/asset_store.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/layer_mask.h"
#include "game/level/platform_draw.h"

namespace game {

class Plt_test;

// The level-layout component a level scene may carry: the inputs of a layout step and its working
// state. Every shipped level comes finished, so the running game lays nothing out.
class ScenBuilder : public eng::Component {
 public:
  enum class HEIGHT_LEVEL { LEVEL_1 = 0, LEVEL_2 = 1, LEVEL_3 = 2, LEVEL_4 = 3 };

  eng::TemplateRef _platform;
  eng::Ref<Plt_test> _sets;
  eng::TemplateRef enemy, enemy2, enemy3, enemy4, enemy5;
  eng::TemplateRef star_items_set;
  float star_item_offsetY = 0.0f;
  eng::TemplateRef box_items;
  float box_offsetY = 0.0f;
  eng::LayerMask _enemyGroundCheck;
  eng::TemplateRef ufo_set_3;
  float ufo_offsetY = 0.0f;
  eng::TemplateRef ufo_set_5;
  eng::TemplateRef winZone;
  eng::TemplateRef ArrowStartLevel;
  eng::TemplateRef stopZone;
  float stop_offsetX = 0.0f;
  float dist = 0.0f;
  int count = 0;
  float offsetY = 0.0f;
  std::vector<eng::Ref<eng::GameObject>> _objects;
  eng::Vec3 pos;
  std::vector<eng::TemplateRef> height_level_1, height_level_2, height_level_3, height_level_4;
  HEIGHT_LEVEL _current_level = HEIGHT_LEVEL::LEVEL_1;
  HEIGHT_LEVEL _previous_level = HEIGHT_LEVEL::LEVEL_1;

  // Kept for content that calls it; the levels are laid out by hand, so it changes nothing.
  void DoBuildLevel_SO() {}

 private:
  friend struct ScenBuilderAccess;  // the tests' way to the draw a layout step would use
  eng::TemplateRef GetPlatform(HEIGHT_LEVEL height_level);
};

}  // namespace game

namespace eng {
template <>
struct EnumNames<game::ScenBuilder::HEIGHT_LEVEL> {
  using L = game::ScenBuilder::HEIGHT_LEVEL;
  static constexpr std::pair<const char*, L> values[] = {
      {"LEVEL_1", L::LEVEL_1}, {"LEVEL_2", L::LEVEL_2}, {"LEVEL_3", L::LEVEL_3}, {"LEVEL_4", L::LEVEL_4}};
};
}  // namespace eng
