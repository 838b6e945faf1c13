#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

// On the main menu: after `idleSeconds` without input, the game plays one of `levels` by itself
// (each demo the next one), on easy, until a person touches anything or the level is over.
class DemoMode : public eng::Component {
 public:
  float idleSeconds = 20.0f;
  std::vector<std::string> levels;

  void Update() override;

 private:
  void StartDemo();

  float idle_ = 0.0f;
  static inline std::size_t next_ = 0;  // the menu is made afresh each time; the turn goes on
};

}  // namespace game
