#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "game/combat/object_pool.h"

namespace game {

// A pooled emitter that plays for timeBeforeDestroy seconds of physics steps after DoEffect and
// then gives itself back. This plain kind is the hit effect where a bullet ends.
class Effect : public eng::Component {
 public:
  eng::Ref<eng::GameObject> _transform;
  bool alive = false;
  float timeBeforeDestroy = 0.0f;
  float timeAlive = 0.0f;
  eng::Ref<eng::ParticleSystem> _effect;

  // The caller has taken the effect from its pool and placed it.
  void DoEffect();
  virtual void DestroyMe();

  void FixedUpdate() override;

  // Where callers place the effect: its own transform, or its object when content left it unset.
  eng::GameObject& transform() const { return _transform ? *_transform : gameObject(); }
  void MoveTo(eng::Vec3 position) const { transform().SetPosition(position); }

 protected:
  // What the kinds that end like the plain effect do: back to the pool of Self, then idle.
  template <class Self>
  void EndInto(Self& self) {
    if (ObjectPool<Self>* pool = PoolOf<Self>()) pool->ReturnItem(self);
    alive = false;
    gameObject().SetActive(false);
  }
};

}  // namespace game
