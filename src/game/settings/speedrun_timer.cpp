/*
 * Adds up frame time until the level has an outcome, shows it as a clock and, on a win, weighs it
 * against the best time in the store. Awake subscribes to two static events and OnDestroy takes
 * both back, since those events outlive the component. Update feeds the count and ShowClock turns
 * it into text. A settings change resets what the clock shows, not the count.
 */
#include "game/settings/speedrun_timer.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/core/world.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/scene_controller.h"
#include "game/settings/player_settings.h"
#include "game/settings/settings_screen.h"

namespace game {

namespace {
// Subscribing and unsubscribing both build their handler here, so the two calls name the same
// method and object.
const auto kWon = [](SpeedrunTimer* t) { return SceneController::LevelHasBeenWon::Of<&SpeedrunTimer::OnLevelWon>(t); };
const auto kChanged = [](SpeedrunTimer* t) {
  return SettingsScreen::SettingsChanged::Of<&SpeedrunTimer::OnSettingsChanged>(t);
};

std::string_view Say(const char* key) {
  GameManager* manager = GameManager::Instance.get();
  if (manager == nullptr || !manager->_languageSettings) return key;
  return manager->_languageSettings->Named(key);
}
}  // namespace

// Whole-number division cuts and does not round: 65329 ms gives 1, 5 and 32, so "1:05.32", or
// "1:05.3" with tenths. Minutes do not roll over into hours: 3600000 ms is "60:00.0".
std::string SpeedrunTimer::Clock(int ms, bool hundredths) {
  char text[32];
  const int minutes = ms / 60000;
  const int seconds = ms / 1000 % 60;
  if (hundredths) {
    std::snprintf(text, sizeof text, "%d:%02d.%02d", minutes, seconds, ms / 10 % 100);
  } else {
    std::snprintf(text, sizeof text, "%d:%02d.%d", minutes, seconds, ms / 100 % 10);
  }
  return text;
}

bool SpeedrunTimer::RecordBest(eng::KeyValueStore& store, const std::string& level, int ms) {
  return RecordBestAt(store, BestTimeKey(level), ms);
}

bool SpeedrunTimer::RecordBestAt(eng::KeyValueStore& store, const std::string& key, int ms) {
  // A stored time of 0 or less cannot be a run: a damaged entry, replaced.
  if (store.Has(key) && store.Get(key) > 0 && store.Get(key) <= ms) return false;
  // Reached with no entry, an entry of 0 or less, or a slower one. An equal time returned false
  // above, so a tie is no new best.
  store.Set(key, ms);
  return true;
}

namespace {
// Room for the longest result line of either language.
constexpr std::size_t kLineRoom = 160;
constexpr std::size_t kKeyRoom = 64;
}  // namespace

void SpeedrunTimer::Awake() {
  // The count goes on from the public value, so a time set there before Awake is kept.
  elapsed_ = elapsed;
  line_.reserve(kLineRoom);
  key_.reserve(kKeyRoom);
  SceneController::SubscribeLevelHasBeenWon(kWon(this));
  SettingsScreen::SubscribeChanged(kChanged(this));
}

void SpeedrunTimer::OnDestroy() {
  SceneController::UnsubscribeLevelHasBeenWon(kWon(this));
  SettingsScreen::UnsubscribeChanged(kChanged(this));
}

void SpeedrunTimer::Start() {
  // The win adds the level's best time to the store; its node is made now.
  engine().store().Reserve(BestTimeKey(engine().activeScene(), key_));
  if (_resultText && _resultText->text.capacity() < kLineRoom) _resultText->Reserve(kLineRoom);
  OnSettingsChanged();
}

void SpeedrunTimer::OnSettingsChanged() {
  shown_ = ReadPlayerSettings(engine().store()).speedrunTimer;
  // No real count is -1, so ShowClock writes the text again even if the tenths have not moved. It
  // has to, as the text is cleared below.
  shownTenths_ = -1;
  if (_clock) _clock->SetActive(shown_);
  if (_text) _text->text.clear();
  ShowClock();
}

void SpeedrunTimer::Update() {
  if (running) {
    SceneController* level = SceneController::Instance.get();
    // The outcome is checked before time is added, so the frame that sees it adds nothing, and the
    // count then stays still.
    if (level != nullptr && level->hasOutcome()) {
      running = false;
    } else {
      elapsed_ += engine().time().deltaTime;
      elapsed = static_cast<float>(elapsed_);
    }
  }
  ShowClock();
}

void SpeedrunTimer::ShowClock() {
  if (!shown_ || !_text) return;
  const int tenths = static_cast<int>(elapsed_ * 10.0);
  // The text's picture is made again only when the tenths change.
  if (tenths == shownTenths_) return;
  shownTenths_ = tenths;
  // 653 tenths become 65300 ms and show as "1:05.3".
  _text->text = Clock(tenths * 100, false);
}

void SpeedrunTimer::OnLevelWon() {
  // Rounded to the nearest millisecond: 65.3196 s is kept as 65320.
  const int ms = static_cast<int>(std::lround(elapsed_ * 1000.0));
  eng::KeyValueStore& store = engine().store();
  const std::string& key = BestTimeKey(engine().activeScene(), key_);
  // Recorded before the check for a result text, so the best time is kept without one, and before
  // the store is read below, so a new best shows as the best.
  const bool best = RecordBestAt(store, key, ms);
  if (!_resultText) return;
  // One sentence with its own separators, so no part reads as the label of the star above it.
  line_.clear();
  line_ += Say("timerTime");
  line_ += ' ';
  line_ += Clock(ms, true);
  line_ += "  \u00b7  ";
  line_ += Say("timerBest");
  line_ += ' ';
  line_ += Clock(store.Get(key), true);
  if (best) {
    line_ += "  \u00b7  ";
    line_ += Say("timerNewBest");
  }
  _resultText->text = line_;
}

}  // namespace game
