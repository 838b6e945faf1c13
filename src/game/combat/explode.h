#pragma once
#include <array>
#include <span>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/layer_mask.h"
#include "game/core/event.h"

namespace game {

// A bomb's damage: every health within `radius` of the centre on the layers of `layerMask` loses
// `damage`, once per collider found. No line of sight is considered.
class Explode {
 public:
  using HitTargetHandler = Handler<>;

  static void SubscribeHitTarget(const HitTargetHandler& h) { _hitTarget.Subscribe(h); }
  static void UnsubscribeHitTarget(const HitTargetHandler& h) { _hitTarget.Unsubscribe(h); }

  eng::LayerMask layerMask;
  int damage = 0;

  Explode() = default;
  Explode(eng::LayerMask layerMask, int damage, float radius, eng::Ref<eng::GameObject> _transform)
      : layerMask(layerMask), damage(damage), radius(radius), _transform(std::move(_transform)) {}

  void ExplosionDamage();
  void BlowUp() { ExplosionDamage(); }
  std::span<const eng::Ref<eng::Collider2D>> ExplosionDamageReturnColliders();
  std::span<const eng::Ref<eng::Collider2D>> BlowUpColliders() { return ExplosionDamageReturnColliders(); }
  std::span<const eng::Ref<eng::Collider2D>> BlowUpCollidersWithDelay() { return ExplosionDamageReturnColliders(); }
  // Damages what the query finds one collider every 0.1 s; its argument is not used.
  eng::Routine BlowWithDelay(std::span<const eng::Ref<eng::Collider2D>> colliders);

  float Radius() const { return radius; }

 private:
  // The colliders the last query found, kept in a fixed buffer so a blast allocates nothing.
  std::span<const eng::Ref<eng::Collider2D>> Query();
  static void Hurt(eng::Collider2D& collider, int damage);

  static inline Event<Explode> _hitTarget;
  float radius = 0.0f;
  eng::Ref<eng::GameObject> _transform;
  std::array<eng::Ref<eng::Collider2D>, 32> found_;
};

}  // namespace game
