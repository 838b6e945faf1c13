#pragma once
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "game/bot/bot_view.h"
#include "game/combat/enemy_bullet.h"
#include "game/enemies/enemy_health_behavior.h"
#include "game/level/collectibles.h"
#include "game/level/win_zone_controller.h"
#include "game/player/character.h"

namespace eng {
class World;
}

namespace game {

// Fills a BotView from the running level as its screen shows it: ray casts for the ground, and
// the enemies, shots, traps and pick-ups that are inside the camera's view. It looks only at the
// present: positions, velocities and a trap's visible phase, never a timer or a script.
class BotEyes {
 public:
  // False when there is no living hero to play (menus, a level without one).
  bool Look(eng::World& engine, BotView& view);
  Character* hero() const { return hero_.get(); }
  void Forget();

 private:
  void Survey(eng::World& engine);
  bool OnScreen(eng::Vec2 p) const;
  void LookAtGround(eng::World& engine, BotView& view) const;

  std::string scene_;
  float nextSurvey_ = 0.0f;
  eng::Ref<Character> hero_;
  eng::Ref<eng::Rigidbody2D> body_;
  eng::Ref<eng::Camera> camera_;
  eng::Ref<WinZoneController> finish_;
  std::vector<eng::Ref<EnemyHealthBehavior>> enemies_;
  std::vector<eng::Ref<EnemyBullet>> shots_;
  std::vector<eng::Ref<Trap>> traps_;
  std::vector<eng::Ref<Collectibles>> pickups_;
  eng::LayerMask ground_;
  eng::Vec2 viewCentre_;
  eng::Vec2 viewHalf_;
};

}  // namespace game
