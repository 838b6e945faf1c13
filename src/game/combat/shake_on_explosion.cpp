/*
 * Ties the camera on this object to the bombs' shared explosion event from Awake until OnDestroy.
 * Shake reads the player's setting anew at each explosion.
 */
#include "game/combat/shake_on_explosion.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/combat/bomb_controller.h"
#include "game/settings/player_settings.h"

namespace game {

namespace {
// Subscribing and unsubscribing both build their handler here, so the two compare equal and
// Unsubscribe finds the entry to remove.
const auto kHandler = [](ShakeOnExplosion* s) { return BombController::ExplodeHandler::Of<&ShakeOnExplosion::Shake>(s); };
}  // namespace

void ShakeOnExplosion::Awake() { BombController::SubscribeExplode(kHandler(this)); }

void ShakeOnExplosion::OnDestroy() { BombController::UnsubscribeExplode(kHandler(this)); }

void ShakeOnExplosion::Shake() {
  // The player may have turned shaking off on the settings screen.
  if (!ReadPlayerSettings(engine().store()).screenShake) return;
  if (auto* camera = GetComponent<eng::Camera>()) camera->ShakeWithSettings();
}

}  // namespace game
