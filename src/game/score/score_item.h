#pragma once
#include "engine/content/field_traits_fwd.h"
#include "engine/core/component.h"
#include "game/core/event.h"

namespace game {

// Marks a star or an enemy as worth points, so the level knows how many points it holds in all.
class ScoreItem : public eng::Component {
 public:
  enum class ScoreItemType { star = 0, enemyKill = 1 };

  using ScoreInitHandler = Handler<ScoreItemType>;

  static void SubscribeScoreInit(const ScoreInitHandler& h) { _scoreInitHandler.Subscribe(h); }
  static void UnsubscribeScoreInit(const ScoreInitHandler& h) { _scoreInitHandler.Unsubscribe(h); }

  ScoreItemType _scoreItemtype = ScoreItemType::star;

  void Start() override;

 private:
  // Raised once per marker, before its first frame.
  static inline Event<ScoreItem, ScoreItemType> _scoreInitHandler;
};

}  // namespace game

template <>
struct eng::EnumNames<game::ScoreItem::ScoreItemType> {
  using T = game::ScoreItem::ScoreItemType;
  static constexpr std::pair<const char*, T> values[] = {{"star", T::star}, {"enemyKill", T::enemyKill}};
};
