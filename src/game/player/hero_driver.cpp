#include "game/player/hero_driver.h"

#include "engine/physics/rigidbody_2d.h"

namespace game {

void HeroDriver::Update() {
  inp->CheckInput(dead);
  _movementSystem->DoUpdate(inp->PressMoveForward(), inp->PressMoveBackward(), inp->PressJump());
}

void HeroDriver::FixedUpdate() { _movementSystem->DoFixedUpdate(*_transform, *_rigid); }

}  // namespace game
