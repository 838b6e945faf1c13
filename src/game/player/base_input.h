#pragma once
#include "engine/core/component.h"
#include "game/player/register_types.h"

namespace game {

// The player's intent as four flags, refreshed by CheckInput first thing every frame.
class BaseInput : public eng::Component {
 public:
  bool PressShooting() const { return pressShooting_; }
  void SetPressShooting(bool value) { pressShooting_ = value; }
  bool PressMoveForward() const { return pressMoveForward_; }
  void SetPressMoveForward(bool value) { pressMoveForward_ = value; }
  bool PressMoveBackward() const { return pressMoveBackward_; }
  void SetPressMoveBackward(bool value) { pressMoveBackward_ = value; }
  bool PressJump() const { return pressJump_; }
  void SetPressJump(bool value) { pressJump_ = value; }

  // `stop` (the hero is dead) clears every flag.
  virtual void CheckInput(bool stop) { (void)stop; }
  virtual void ClearInput() {}

 protected:
  // What the reading inputs' ClearInput does: no intent at all.
  void ClearFlags() { pressShooting_ = pressMoveForward_ = pressMoveBackward_ = pressJump_ = false; }

 private:
  friend void RegisterPlayerTypes(eng::TypeRegistry& registry);
  bool pressShooting_ = false;
  bool pressMoveForward_ = false;
  bool pressMoveBackward_ = false;
  bool pressJump_ = false;
};

}  // namespace game
