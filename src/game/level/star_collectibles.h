#pragma once
#include "game/core/event.h"
#include "game/level/collectibles.h"

namespace game {

// A star: score for whoever listens; it vanishes when taken.
class StarCollectibles : public Collectibles {
 public:
  using TakeStarHandler = Handler<>;

  void DoItemTaken() override;

  static void SubscribeTakeStar(const TakeStarHandler& h) { _takeStarHandler.Subscribe(h); }
  static void UnsubscribeTakeStar(const TakeStarHandler& h) { _takeStarHandler.Unsubscribe(h); }

 private:
  static inline Event<StarCollectibles> _takeStarHandler;
};

}  // namespace game
