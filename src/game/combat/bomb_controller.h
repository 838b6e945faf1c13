#pragma once
#include <optional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/layer_mask.h"
#include "engine/ui/ui_callback.h"
#include "game/combat/effect_kinds.h"
#include "game/combat/explode.h"
#include "game/core/event.h"

namespace game {

// A falling bomb: on the ground it blows up (damage, effect, camera shake, the explosion event);
// in a death zone it just vanishes. Spent bombs stay inactive; they do not go back to their pool.
class BombController : public eng::Component {
 public:
  using ExplodeHandler = Handler<>;

  static void SubscribeExplode(const ExplodeHandler& h) { _explodeHandler.Subscribe(h); }
  static void UnsubscribeExplode(const ExplodeHandler& h) { _explodeHandler.Unsubscribe(h); }

  eng::LayerMask layerAttack;
  float radius = 0.0f;
  int damage = 0;
  eng::Ref<eng::GameObject> _transform;
  eng::Ref<eng::GameObject> _explodePos;
  eng::UiCallbackList shakeCamera;
  eng::Ref<ExplodeEffect> explodeEffect;
  float speed = 0.0f;
  std::optional<Explode> explode;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  virtual void DestroyMe();
  void Falling();

 private:
  static inline Event<BombController> _explodeHandler;
  int groundTag_ = -1;
  int deadZoneTag_ = -1;
};

}  // namespace game
