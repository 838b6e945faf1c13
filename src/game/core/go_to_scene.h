#pragma once
#include <string>

#include "engine/core/component.h"

namespace game {

// Goes on to another scene in its first frame: the start scene uses it to reach the main menu
// once the GameManager is up.
class GoToScene : public eng::Component {
 public:
  std::string sceneName;
  void Start() override;
};

}  // namespace game
