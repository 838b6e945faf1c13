/*
 * Moves four lists of scenery by a share of the camera's horizontal travel since the last frame.
 * Start notes the camera's position first, so the first LateUpdate measures from there.
 */
#include "game/level/parallax_controller.h"

namespace game {

void ParallaxController::Start() {
  if (myCamera) lastCamPos = myCamera->position();
}

void ParallaxController::LateUpdate() {
  if (!myCamera) return;
  // Old minus new: a camera going from 2 to 5 gives -3, and a factor of -1 then moves a layer by
  // +3.
  float xPosDiff = lastCamPos.x - myCamera->position().x;
  adjustParallaxPositionsForArray(clouds, cloudLayerSpeedModifier, xPosDiff);
  adjustParallaxPositionsForArray(nearHills, nearHillLayerSpeedModifier, xPosDiff);
  adjustParallaxPositionsForArray(farHills, farHillLayerSpeedModifier, xPosDiff);
  adjustParallaxPositionsForArray(foregroundLayel, foregroundLayelModifier, xPosDiff);
  // Stored after all four lists have moved, so the next frame counts only new travel.
  lastCamPos = myCamera->position();
}

void ParallaxController::adjustParallaxPositionsForArray(const std::vector<eng::Ref<eng::GameObject>>& layerArray,
                                                         float layerSpeedModifier, float xPosDiff) {
  for (const auto& layer : layerArray) {
    eng::GameObject* o = layer.get();
    if (o == nullptr) continue;  // a layer object that is gone moves nowhere
    eng::Vec3 p = o->position();
    p.x += layerSpeedModifier * xPosDiff;
    o->SetPosition(p);
  }
}

}  // namespace game
