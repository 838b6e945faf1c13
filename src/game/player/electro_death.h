#pragma once
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/event.h"

namespace game {

// The picture of the hero's electric death: a sprite and its animation, both off until shown.
class ElectroDeath : public eng::Component {
 public:
  using ElectroDeathHandler = Handler<>;

  eng::Ref<eng::SpriteRenderer> _render;
  eng::Ref<eng::Animator> _anim;

  void DoElectricDeath();

  void SubscribeElectroDeath(const ElectroDeathHandler& h) { _electroDeathHandler.Subscribe(h); }
  void UnsubscribeElectroDeath(const ElectroDeathHandler& h) { _electroDeathHandler.Unsubscribe(h); }

 private:
  Event<ElectroDeath> _electroDeathHandler;
};

}  // namespace game
