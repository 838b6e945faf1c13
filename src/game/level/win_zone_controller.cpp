/*
 * Reports the level as won when an object tagged Player enters this trigger, comparing against a
 * tag index looked up once in Awake.
 */
#include "game/level/win_zone_controller.h"

#include "engine/content/project_settings.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "game/core/scene_controller.h"

namespace game {

void WinZoneController::Awake() { playerTag_ = engine().project().TagIndex("Player"); }

void WinZoneController::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.gameObject().CompareTag(playerTag_)) return;
  // With no scene controller the contact has no effect.
  if (SceneController* controller = SceneController::Instance.get()) controller->LevelIsWon();
}

}  // namespace game
