#pragma once
#include <box2d/box2d.h>

#include "engine/physics/fixture_owner.h"
#include "engine/physics/physics_settings.h"

namespace eng {

// The layer matrix decides which fixtures may touch; a fixture's filter category holds its layer.
class LayerContactFilter : public b2ContactFilter {
 public:
  explicit LayerContactFilter(const PhysicsSettings& settings) : settings_(settings) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return settings_.Meets(LayerOf(a), LayerOf(b)); }

 private:
  const PhysicsSettings& settings_;
};

}  // namespace eng
