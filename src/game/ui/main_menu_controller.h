#pragma once
#include "engine/core/component.h"
#include "game/core/event.h"

namespace game {

// Announces the main menu before its first frame (the menu music hangs on it).
class MainMenuController : public eng::Component {
 public:
  using StartMainMenuHandler = Handler<>;

  static void Subscribe(const StartMainMenuHandler& h) { _startMainMenuHandler.Subscribe(h); }
  static void Unsubscribe(const StartMainMenuHandler& h) { _startMainMenuHandler.Unsubscribe(h); }

  void Start() override { _startMainMenuHandler.Raise(); }

 private:
  static inline Event<MainMenuController> _startMainMenuHandler;
};

}  // namespace game
