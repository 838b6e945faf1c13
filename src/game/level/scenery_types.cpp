/*
 * Registers the parallax and visibility components with the type registry; RegisterLevelTypes
 * calls it first.
 */
#include "engine/content/type_builder.h"
#include "game/level/parallax_controller.h"
#include "game/level/render_visibility_handler.h"

namespace game {

void RegisterSceneryTypes(eng::TypeRegistry& registry) {
  // lastCamPos is registered too, but Start overwrites it whenever myCamera is set.
  registry.Component<ParallaxController>("ParallaxController")
      .Field("clouds", &ParallaxController::clouds)
      .Field("nearHills", &ParallaxController::nearHills)
      .Field("farHills", &ParallaxController::farHills)
      .Field("foregroundLayel", &ParallaxController::foregroundLayel)
      .Field("cloudLayerSpeedModifier", &ParallaxController::cloudLayerSpeedModifier)
      .Field("nearHillLayerSpeedModifier", &ParallaxController::nearHillLayerSpeedModifier)
      .Field("farHillLayerSpeedModifier", &ParallaxController::farHillLayerSpeedModifier)
      .Field("foregroundLayelModifier", &ParallaxController::foregroundLayelModifier)
      .Field("myCamera", &ParallaxController::myCamera)
      .Field("lastCamPos", &ParallaxController::lastCamPos);
  // A Property because isVisible_ is private, so access goes through the getter and setter. The
  // setter changes the flag without raising either event, so listeners hear nothing of it.
  registry.Component<RenderVisibilityHandler>("RenderVisibilityHandler")
      .Property("isVisible", &RenderVisibilityHandler::isVisible, &RenderVisibilityHandler::setIsVisible);
}

}  // namespace game
