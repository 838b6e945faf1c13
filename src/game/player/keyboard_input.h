#pragma once
#include "engine/core/component.h"

namespace game {

// An early keyboard reading of the fire key alone; nothing refers to it.
class KeyboardInput : public eng::Component {
 public:
  bool pressShooting = false;

  void CheckInput(bool stop);
};

}  // namespace game
