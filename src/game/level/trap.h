#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit_2d.h"
#include "engine/render/particle_system.h"
#include "game/core/event.h"

namespace game {

// A laser trap. Its state machine cycles it through off, getting ready and on; while on, its ray
// kills the hero the first time it finds him, and only once in the trap's life.
class Trap : public eng::Component {
 public:
  enum class TrapState { on = 0, off = 1, getting_ready = 2, worked = 3 };

  using StartWorkingHandler = Handler<>;
  using StopWorkingHandler = Handler<>;
  using InitHandler = Handler<Trap&>;

  static void SubscribeInit(const InitHandler& h) { _initHandler.Subscribe(h); }
  static void UnsubscribeInit(const InitHandler& h) { _initHandler.Unsubscribe(h); }
  void SubscribeStartWorking(const StartWorkingHandler& h) { _startWorkingHandler.Subscribe(h); }
  void UnsubscribeStartWorking(const StartWorkingHandler& h) { _startWorkingHandler.Unsubscribe(h); }
  void SubscribeStopWorking(const StopWorkingHandler& h) { _stopWorkingHandler.Subscribe(h); }
  void UnsubscribeStopWorking(const StopWorkingHandler& h) { _stopWorkingHandler.Unsubscribe(h); }

  eng::Ref<eng::ParticleSystem> on_effect;
  eng::Ref<eng::ParticleSystem> off_effect;
  eng::Ref<eng::GameObject> _transform;
  eng::Vec2 dir{1.0f, 0.0f};
  eng::LayerMask layer;
  float dist = 0.0f;
  bool worked = false;
  float _offRate = 0.0f;
  float _onRate = 0.0f;
  float _gettingReadyRate = 0.0f;
  TrapState currentState = TrapState::off;

  TrapState CurrentState() const { return currentState; }
  // Going off raises the stop event, going on the start event; other values raise nothing.
  void SetCurrentState(TrapState value);

  void Start() override;

  void CheckLaser();
  // The laser's first hit within `dist` on `layer`, for the test and for drawing the beam.
  eng::RaycastHit2D CastLaser() const;

 private:
  static inline Event<Trap, Trap&> _initHandler;
  Event<Trap> _startWorkingHandler;
  Event<Trap> _stopWorkingHandler;
  int playerTag_ = -1;
};

}  // namespace game

template <>
struct eng::EnumNames<game::Trap::TrapState> {
  using S = game::Trap::TrapState;
  static constexpr std::pair<const char*, S> values[] = {
      {"on", S::on}, {"off", S::off}, {"getting_ready", S::getting_ready}, {"worked", S::worked}};
};
