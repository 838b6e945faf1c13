#pragma once
#include "engine/core/component.h"
#include "game/core/event.h"

namespace game {

// Base of the menu buttons: every click raises one static click event (the click sound hangs on
// it), then each subclass does its own job.
class MyButton : public eng::Component {
 public:
  using ClickHandler = Handler<>;

  static void Subscribe(const ClickHandler& h) { _clickHandler.Subscribe(h); }
  static void Unsubscribe(const ClickHandler& h) { _clickHandler.Unsubscribe(h); }

  virtual void ClickButton();

 protected:
  static void RaiseClick() { _clickHandler.Raise(); }

 private:
  static inline Event<MyButton> _clickHandler;
};

}  // namespace game
