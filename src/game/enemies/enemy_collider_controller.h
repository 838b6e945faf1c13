#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/collider_2d.h"

namespace game {

// Switches a collider off while the hero is closer than `disX` horizontally, on again beyond.
class EnemyColliderController : public eng::Component {
 public:
  eng::Ref<eng::Collider2D> _collider;
  eng::Ref<eng::GameObject> _transform;
  float disX = 0.0f;

  void Update() override;
};

}  // namespace game
