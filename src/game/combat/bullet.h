#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody_2d.h"

namespace game {

class Effect;

// A pooled shot: flies from Shot for timeBeforeDestroy seconds of physics steps, hits by tag, and
// however it ends leaves a hit effect where it was.
class Bullet : public eng::Component {
 public:
  eng::Ref<eng::Rigidbody2D> _rigid;
  eng::Ref<eng::GameObject> _transfrom;
  eng::Vec2 velocity;
  float timeBeforeDestroy = 0.0f;
  float timeLive = 0.0f;
  bool alive = false;

  void Shot(eng::Vec2 vel, eng::Vec2 pos);
  // Subclasses call this first, then give the bullet back to their own pool.
  virtual void DestroyMe();

  void Awake() override;
  void FixedUpdate() override;

 protected:
  eng::GameObject& transform() const { return _transfrom ? *_transfrom : gameObject(); }
  // The target's side: on a hit of this tag the bullet damages the target's health (when it has
  // one) and ends; "Ground" ends it; anything else lets it fly on.
  void Hit(eng::GameObject& other, int targetTag, int damage);

  int groundTag_ = -1;
  eng::Ref<Effect> _effect;
};

}  // namespace game
