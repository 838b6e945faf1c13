#pragma once
#include "game/player/control_bindings.h"

namespace eng {
class Input;
}

namespace game {

class BaseInput;

// The hero's controls as one source gives them in this frame: held, and for the jump pressed in
// this frame.
struct BoundControls {
  bool left = false;
  bool right = false;
  bool jump = false;
  bool fire = false;

  BoundControls operator|(const BoundControls& o) const {
    return {left || o.left, right || o.right, jump || o.jump, fire || o.fire};
  }
  // Both directions held gives forward.
  bool forward() const { return right; }
  bool backward() const { return left && !right; }
};

BoundControls ReadKeyboard(const eng::Input& input, const ControlBindings& bindings);
// The bound buttons, and the left stick for moving.
BoundControls ReadPad(const eng::Input& input, const ControlBindings& bindings);

}  // namespace game
