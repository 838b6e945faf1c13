#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody_2d.h"

namespace game {

// An enemy's legs: walks back and forth over `distance` either side of where it started, and knows
// how far it sees. It does nothing by itself; the enemy's state behaviours call it every frame.
class PatrolBehaviour : public eng::Component {
 public:
  eng::Ref<eng::GameObject> _transform;
  eng::Ref<eng::Rigidbody2D> _rigid;
  float rate = 0.0f;
  float distance = 0.0f;
  float distance_to_see_player = 0.0f;
  eng::Vec2 rightPoint;
  eng::Vec2 leftPoint;
  float speedX = 0.0f;
  eng::Vec2 direction{1.0f, 0.0f};
  float time_in_state = 0.0f;

  eng::GameObject* _Transform() const { return _transform.get(); }
  float Time_in_state() const { return time_in_state; }
  void SetTime_in_state(float value) { time_in_state = value; }
  float Rate() const { return rate; }
  void SetRate(float value) { rate = value; }

  void Start() override;

  void DoPatrol();
  void Stop();
};

}  // namespace game
