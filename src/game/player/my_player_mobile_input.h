/*
 * Keeps four flags that the setters write and the overridden reads return, so a caller holding a
 * MyPlayerInput gets touch state in place of keys.
 */
#pragma once
#include "game/player/my_player_input.h"
#include "game/player/register_types.h"

namespace game {

// The touch counterpart of MyPlayerInput; nothing refers to it.
class MyPlayerMobileInput : public MyPlayerInput {
 public:
  bool MoveForward() const { return moveForward_; }
  void SetMoveForward(bool value) { moveForward_ = value; }
  bool MoveBackward() const { return moveBackward_; }
  void SetMoveBackward(bool value) { moveBackward_ = value; }
  bool Jump() const { return jump_; }
  void SetJump(bool value) { jump_ = value; }
  bool Fire() const { return fire_; }
  void SetFire(bool value) { fire_ = value; }

  float ReadInputX() override;
  // Reading does not use up the jump: it stays true until SetJump(false) or ClearInput.
  bool ReadInputJump() override { return jump_; }
  bool ReadInputFire() override { return fire_; }
  // Movement and fire are left alone and last until their setters write false.
  void ClearInput() override { jump_ = false; }

 private:
  // Lets the registration take pointers to the private flags.
  friend void RegisterPlayerTypes(eng::TypeRegistry& registry);
  bool moveForward_ = false;
  bool moveBackward_ = false;
  bool jump_ = false;
  bool fire_ = false;
};

}  // namespace game
