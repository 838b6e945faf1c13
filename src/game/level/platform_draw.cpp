/*
 * Maps a height level to its list and draws one template from it.
 */
#include "game/level/platform_draw.h"

namespace game {

eng::TemplateRef DrawPlatform(const HeightLevelLists& lists, int heightLevel, eng::Random& random) {
  const std::vector<eng::TemplateRef>* list = nullptr;
  switch (heightLevel) {
    case 0: list = &lists.level1; break;
    case 1: list = &lists.level2; break;
    case 2: list = &lists.level3; break;
    case 3: list = &lists.level4; break;
    default: return {};
  }
  if (list->empty()) return {};
  // The size is an exclusive upper bound: a list of 3 gives index 0, 1 or 2.
  int index = random.Range(0, static_cast<int>(list->size()));
  return (*list)[static_cast<std::size_t>(index)];
}

}  // namespace game
