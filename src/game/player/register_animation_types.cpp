/*
 * Ties string names to the members and methods of three components. A registered name is separate
 * from the C++ identifier, so renaming a member leaves the string as it was.
 */
#include "engine/content/type_builder.h"
#include "game/level/timeline_controller.h"
#include "game/player/dust_effect_controller.h"
#include "game/player/player_animation_system.h"

namespace game {

// The hero's animation feed and dust, and the level's timeline triggers.
void RegisterPlayerAnimationTypes(eng::TypeRegistry& registry) {
  // The eight ids are registered next to the animator, while inReload_ and reloadEndTold_ are not:
  // they follow the running animation from frame to frame and start false. DoUpdate is no
  // operation either, as HeroDriver calls it directly with the frame's values.
  registry.Component<PlayerAnimationSystem>("PlayerAnimationSystem")
      .Field("_anim", &PlayerAnimationSystem::_anim)
      .Field("velX_id", &PlayerAnimationSystem::velX_id)
      .Field("velY_id", &PlayerAnimationSystem::velY_id)
      .Field("jump_id", &PlayerAnimationSystem::jump_id)
      .Field("is_grounded_id", &PlayerAnimationSystem::is_grounded_id)
      .Field("is_shooting_id", &PlayerAnimationSystem::is_shooting_id)
      .Field("reload_id", &PlayerAnimationSystem::reload_id)
      .Field("dead_id", &PlayerAnimationSystem::dead_id)
      .Field("hit_id", &PlayerAnimationSystem::hit_id)
      .Operation("DoTakeDamage", &PlayerAnimationSystem::DoTakeDamage)
      .Operation("DoReload", &PlayerAnimationSystem::DoReload)
      .Operation("DoDeath", &PlayerAnimationSystem::DoDeath);

  // DoLandingDust is registered by name here and is also the method HeroDriver subscribes to the
  // grounded event. The walking and jump updates need per-frame arguments and are called from
  // HeroDriver::Update.
  registry.Component<DustEffectController>("DustEffectController")
      .Field("_walkingDust", &DustEffectController::_walkingDust)
      .Field("_jumpDust", &DustEffectController::_jumpDust)
      .Field("currentJump", &DustEffectController::currentJump)
      .Operation("DoLandingDust", &DustEffectController::DoLandingDust);

  // DestroyMe is registered as an operation, so it can be reached by name as well as from code.
  registry.Component<TimeLineController>("TimeLineController")
      .Field("_playDirector", &TimeLineController::_playDirector)
      .Field("worked", &TimeLineController::worked)
      .Operation("DestroyMe", &TimeLineController::DestroyMe);
}

}  // namespace game
