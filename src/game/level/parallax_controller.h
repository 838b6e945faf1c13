#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

// Shifts scenery layers against the camera's horizontal movement: a layer with factor m moves by
// -m times what the camera moved (0 stays in the world, -1 rides along with the camera). Runs
// after every other component's per-frame work, so the camera has already moved.
class ParallaxController : public eng::Component {
 public:
  static constexpr int kExecutionOrder = 1000;

  std::vector<eng::Ref<eng::GameObject>> clouds;
  std::vector<eng::Ref<eng::GameObject>> nearHills;
  std::vector<eng::Ref<eng::GameObject>> farHills;
  std::vector<eng::Ref<eng::GameObject>> foregroundLayel;
  float cloudLayerSpeedModifier = 0.0f;
  float nearHillLayerSpeedModifier = 0.0f;
  float farHillLayerSpeedModifier = 0.0f;
  float foregroundLayelModifier = 0.0f;
  eng::Ref<eng::GameObject> myCamera;
  eng::Vec3 lastCamPos;

  void Start() override;
  void LateUpdate() override;

  void adjustParallaxPositionsForArray(const std::vector<eng::Ref<eng::GameObject>>& layerArray,
                                       float layerSpeedModifier, float xPosDiff);
};

}  // namespace game
