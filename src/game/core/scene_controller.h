#pragma once
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "game/core/event.h"
#include "game/core/generic_singleton.h"

namespace game {

class GameManager;

// A level's outcome: the finish zone wins it and the hero's death fails it, each a second of game
// time later, with its screen, the banner and a static event. Winning advances and saves the
// progress. The first outcome of a level is its only one.
class SceneController : public GenericSingletonClass<SceneController> {
 public:
  using LevelHasStarted = Handler<>;
  using LevelHasBeenWon = Handler<>;
  using LevelHasBeenFailed = Handler<>;

  static constexpr float kOutcomeDelay = 1.0f;
  // How long after the game goes on a screen held back by a pause comes up: within the next frame.
  static constexpr float kHeldStep = 0.001f;

  eng::Ref<eng::Canvas> won_canvas;
  eng::Ref<eng::Canvas> failed_canvas;

  void DoAwake() override;
  void Start() override;
  void OnDestroy() override;

  void LevelIsWon();
  void LevelIsFailed();
  void DoLevelWon();
  void DoLevelFailed();

  bool hasOutcome() const { return outcome_; }
  // The level is being left (the pause pop-up's Replay): an outcome still to come does not come.
  void DropPendingOutcome() { CancelInvoke(); }

  static void SubscribeLevelHasStarted(const LevelHasStarted& h) { _levelHasStarted.Subscribe(h); }
  static void UnsubscribeLevelHasStarted(const LevelHasStarted& h) { _levelHasStarted.Unsubscribe(h); }
  static void SubscribeLevelHasBeenWon(const LevelHasBeenWon& h) { _levelHasBeenWon.Subscribe(h); }
  static void UnsubscribeLevelHasBeenWon(const LevelHasBeenWon& h) { _levelHasBeenWon.Unsubscribe(h); }
  static void SubscribeLevelHasBeenFailed(const LevelHasBeenFailed& h) { _levelHasBeenFailed.Subscribe(h); }
  static void UnsubscribeLevelHasBeenFailed(const LevelHasBeenFailed& h) { _levelHasBeenFailed.Unsubscribe(h); }

 private:
  void HideUICanvas();
  // current_level := the index of the level in play, where the list has it.
  void FollowLevelInPlay(GameManager& manager);
  // True when the game is paused, the outcome's step `op` then called again once it goes on.
  bool HeldByPause(const char* op);
  // True when this call decides the level; later calls change nothing.
  bool TakeOutcome();

  bool outcome_ = false;

  static inline Event<SceneController> _levelHasStarted;
  static inline Event<SceneController> _levelHasBeenWon;
  static inline Event<SceneController> _levelHasBeenFailed;
};

}  // namespace game
