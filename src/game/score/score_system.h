#pragma once
#include "engine/core/ref.h"
#include "game/core/event.h"
#include "game/core/generic_singleton.h"
#include "game/score/score_item.h"
#include "game/score/score_settings.h"

namespace game {

// The level's two counters: points earned and points the level holds. Both only grow, and both
// live as long as the level scene.
class ScoreSystem : public GenericSingletonClass<ScoreSystem> {
 public:
  using ScoreHandler = Handler<int>;

  static void SubscribeScore(const ScoreHandler& h) { _scoreHandler.Subscribe(h); }
  static void UnsubscribeScore(const ScoreHandler& h) { _scoreHandler.Unsubscribe(h); }

  eng::Ref<ScoreSettings> _scoreSettings;
  int score = 0;
  int score_in_scene = 0;

  void DoAwake() override;
  void Start() override;
  void OnDestroy() override;

  void AddStarScore();
  void AddEnemyKillScore();
  void CountScoreInScene(ScoreItem::ScoreItemType scoreItem);

 private:
  static inline Event<ScoreSystem, int> _scoreHandler;
  bool subscribed_ = false;
};

}  // namespace game
