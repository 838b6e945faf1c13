#pragma once
#include <string>

#include "engine/core/component.h"
#include "game/bot/bot_brain.h"
#include "game/bot/bot_eyes.h"
#include "game/bot/bot_keys.h"

namespace eng {
class Input;
}  // namespace eng

namespace game {

// How a level the autoplayer played ended.
struct BotResult {
  std::string level;
  std::string outcome;  // "won", "failed" or "timed out"
  float seconds = 0.0f;  // game time from the level's start to its outcome
  int score = 0;
  int scoreInLevel = 0;
  int percent = 0;  // as the won screen counts it
};

// The result as one progress line: level, result, time, score and percentage.
std::string ProgressLine(const BotResult& result);

// The autoplayer: every frame it looks at the level, decides, and presses keys (or, on a touch
// screen, the on-screen controls) on the engine's input for the next frame, as a player would. It
// lives through scene loads and plays every level it finds itself in; it never moves the hero or
// touches anything but the keys and the controls.
class BotPlayer : public eng::Component {
 public:
  static constexpr float kGiveUpAfter = 300.0f;  // game seconds without an outcome

  // Once a level's result is in, the run ends (headless --bot); otherwise its session decides.
  bool quitWhenDone = false;
  bool printResults = true;

  void LateUpdate() override;

  const BotKeys& keys() const { return keys_; }
  bool levelOver() const { return reported_; }
  const BotResult& lastResult() const { return last_; }

 private:
  void StartLevel(eng::Input& input);
  void Finish(const char* outcome);

  BotEyes eyes_;
  BotBrain brain_;
  BotKeys keys_;
  BotView view_;
  std::string scene_;
  float levelStart_ = 0.0f;
  float outcomeAt_ = -1.0f;
  bool heroDied_ = false;
  bool reported_ = false;
  BotResult last_;
};

}  // namespace game
