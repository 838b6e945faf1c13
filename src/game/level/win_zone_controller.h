#pragma once
#include "engine/core/component.h"

namespace game {

// The finish: the hero entering it wins the level.
class WinZoneController : public eng::Component {
 public:
  void Awake() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

 private:
  int playerTag_ = -1;
};

}  // namespace game
