#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// Shows `mark` while the GameManager's difficulty is `level`, so the menu tells the current one.
class DifficultyMark : public eng::Component {
 public:
  int level = 1;
  eng::Ref<eng::GameObject> mark;

  void Update() override;
};

}  // namespace game
