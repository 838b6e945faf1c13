#pragma once
#include "engine/core/component.h"

namespace game {

// A pit: whatever has health and falls in takes 100 damage; its own rule decides what that does.
class DeathZoneController : public eng::Component {
 public:
  static constexpr int kDamage = 100;

  void OnTriggerEnter2D(eng::Collider2D& other) override;
};

}  // namespace game
