/*
 * Turns star pickups, enemy deaths and marker announcements into the two score counters. DoAwake
 * subscribes to three static events and OnDestroy takes the same handlers off again. Pickups and
 * kills raise the score and pass the new total to its listeners, while markers add to
 * score_in_scene without telling anyone.
 */
#include "game/score/score_system.h"

#include "game/enemies/enemy_health_behavior.h"
#include "game/level/star_collectibles.h"

namespace game {

namespace {
const auto kCountHandler = [](ScoreSystem* s) {
  return ScoreItem::ScoreInitHandler::Of<&ScoreSystem::CountScoreInScene>(s);
};
const auto kStarHandler = [](ScoreSystem* s) { return StarCollectibles::TakeStarHandler::Of<&ScoreSystem::AddStarScore>(s); };
const auto kKillHandler = [](ScoreSystem* s) {
  return EnemyHealthBehavior::StaticDeathHandler::Of<&ScoreSystem::AddEnemyKillScore>(s);
};
}  // namespace

// The subscriptions belong here and not in Start: markers raise their event in their own Start,
// and one that started earlier would go uncounted.
void ScoreSystem::DoAwake() {
  StarCollectibles::SubscribeTakeStar(kStarHandler(this));
  EnemyHealthBehavior::SubscribeDeathStatic(kKillHandler(this));
  ScoreItem::SubscribeScoreInit(kCountHandler(this));
  subscribed_ = true;
}

// The HUD shows the score from the first frame on.
void ScoreSystem::Start() { _scoreHandler.Raise(score); }

void ScoreSystem::OnDestroy() {
  // A copy removed by the singleton rule never subscribed.
  if (!subscribed_) return;
  StarCollectibles::UnsubscribeTakeStar(kStarHandler(this));
  EnemyHealthBehavior::UnsubscribeDeathStatic(kKillHandler(this));
  ScoreItem::UnsubscribeScoreInit(kCountHandler(this));
}

void ScoreSystem::AddStarScore() {
  score += _scoreSettings->StarItemTaken;
  _scoreHandler.Raise(score);
}

void ScoreSystem::AddEnemyKillScore() {
  score += _scoreSettings->EnemyKill;
  _scoreHandler.Raise(score);
}

// With EnemyKill at 10 and StarItemTaken at 5, two enemies and three stars bring score_in_scene to
// 35.
void ScoreSystem::CountScoreInScene(ScoreItem::ScoreItemType scoreItem) {
  switch (scoreItem) {
    case ScoreItem::ScoreItemType::enemyKill: score_in_scene += _scoreSettings->EnemyKill; break;
    case ScoreItem::ScoreItemType::star: score_in_scene += _scoreSettings->StarItemTaken; break;
  }
}

}  // namespace game
