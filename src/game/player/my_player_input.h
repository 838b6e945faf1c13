#pragma once
#include "engine/core/component.h"

namespace game {

// An alternative input reading, kept beside KeyInput; nothing refers to it.
class MyPlayerInput : public eng::Component {
 public:
  virtual float ReadInputX();
  virtual bool ReadInputJump();
  virtual bool ReadInputFire();
  virtual void ClearInput() {}
};

}  // namespace game
