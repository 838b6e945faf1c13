#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/sprite_renderer.h"

namespace game {

// A dead enemy's exit: it moves to the layer "Enemy_Dead", blinks its sprites four times and is
// deactivated. Nothing destroys it; it stays inactive until the scene ends. It dies once: a machine
// that enters its dead state again (a hit still pending at the death) starts no second blinking.
class DeathBehavior : public eng::Component {
 public:
  eng::Ref<eng::GameObject> _transform;
  int Enemy_Dead_LayerID = 0;
  float time_before_start_disappearing = 0.0f;
  float blink_time = 0.0f;
  std::vector<eng::Ref<eng::SpriteRenderer>> _render;

  void Prepare() override;
  void Start() override;

  void OnDead();
  void FillRender();
  void RenderOff();
  void RenderOn();
  eng::Routine Blink();

 private:
  void SetRenders(bool on);
  bool dying_ = false;
  // Made when the enemy joins the world and started at its death.
  eng::Routine blink_;
};

}  // namespace game
