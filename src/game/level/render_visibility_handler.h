#pragma once
#include "engine/core/component.h"
#include "engine/render/visibility_listener.h"
#include "game/core/event.h"

namespace game {

// Tells its listeners when the renderer on its object comes into view of any camera or leaves the
// view of every camera. `isVisible` stays false until the renderer has first been seen.
class RenderVisibilityHandler : public eng::Component, public eng::VisibilityListener {
 public:
  using BecameVisible = Handler<>;
  using BecameInvisible = Handler<>;

  void SubscribeBecameVisible(const BecameVisible& h) { _becameVisible.Subscribe(h); }
  void UnsubscribeBecameVisible(const BecameVisible& h) { _becameVisible.Unsubscribe(h); }
  void SubscribeBecameInvisible(const BecameInvisible& h) { _becameInvisible.Subscribe(h); }
  void UnsubscribeBecameInvisible(const BecameInvisible& h) { _becameInvisible.Unsubscribe(h); }

  bool isVisible() const { return isVisible_; }
  void setIsVisible(bool visible) { isVisible_ = visible; }

  void OnBecameVisible() override;
  void OnBecameInvisible() override;

 private:
  Event<RenderVisibilityHandler> _becameVisible;
  Event<RenderVisibilityHandler> _becameInvisible;
  bool isVisible_ = false;
};

}  // namespace game
