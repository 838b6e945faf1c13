#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace eng {
class Collider2D;
}

namespace game {

class TakeItemEffect;

// A pick-up of the level: the hero takes it by touching it, once.
class Collectibles : public eng::Component {
 public:
  bool worked = false;
  eng::Ref<eng::GameObject> _transform;
  int value = 0;  // a box's heal

  virtual void DoItemTaken() {}

  void Awake() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

 protected:
  // The pick-up effect, from its pool, placed and started; nothing when the scene has no pool.
  void PlayTakeEffect(eng::Vec3 position);
  eng::GameObject& transform() const { return _transform ? *_transform : gameObject(); }

  eng::Ref<TakeItemEffect> _effect;

 private:
  int playerTag_ = -1;
};

}  // namespace game
