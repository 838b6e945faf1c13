#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/storage/key_value_store.h"
#include "game/core/difficulty_levels_controller.h"

namespace game {

class BotPlayer;

// The autoplayer's stay: while it plays, the game saves to a throw-away copy of the store, and
// when it ends the GameManager, the store and the time scale are put back as they were, so
// nothing the bot won or lost reaches the player's progress. A demo of the main menu also ends
// at any input of a person (a key or a pad button the bot did not press, the mouse, a finger)
// and when its level is over; both return to the main menu.
class DemoSession : public eng::Component {
 public:
  bool endOnInput = true;
  float linger = 3.0f;  // seconds the result stays on screen before the menu comes back

  // Swaps the store and notes the manager's state; `difficulty` is what the bot plays on.
  void Begin(eng::Ref<BotPlayer> bot, DifficultyLevelsController::DifficultyLevels difficulty);
  // Puts everything back; with `toMenu` the main menu loads at the end of the frame.
  void End(bool toMenu);
  bool active() const { return active_; }

  void Update() override;
  void OnDestroy() override;

 private:
  bool PersonActed() const;

  eng::Ref<BotPlayer> bot_;
  std::unique_ptr<eng::KeyValueStore> throwAway_;
  eng::KeyValueStore* real_ = nullptr;
  int currentLevel_ = 0;
  int maxLevel_ = 0;
  DifficultyLevelsController::DifficultyLevels difficulty_{};
  float timeScale_ = 1.0f;
  bool audioPause_ = false;
  bool active_ = false;
  float overAt_ = -1.0f;
};

}  // namespace game
