#include "game/settings/speedrun_timer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/scene_controller.h"
#include "game/settings/player_settings.h"
#include "game/settings/settings_screen.h"

namespace game {

namespace {
const auto kWon = [](SpeedrunTimer* t) { return SceneController::LevelHasBeenWon::Of<&SpeedrunTimer::OnLevelWon>(t); };
const auto kChanged = [](SpeedrunTimer* t) {
  return SettingsScreen::SettingsChanged::Of<&SpeedrunTimer::OnSettingsChanged>(t);
};

std::string Say(const char* key) {
  GameManager* manager = GameManager::Instance.get();
  if (manager == nullptr || !manager->_languageSettings) return key;
  return manager->_languageSettings->Named(key);
}
}  // namespace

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
  const std::string key = BestTimeKey(level);
  // A stored time of 0 or less cannot be a run: a damaged entry, replaced.
  if (store.Has(key) && store.Get(key) > 0 && store.Get(key) <= ms) return false;
  store.Set(key, ms);
  return true;
}

void SpeedrunTimer::Awake() {
  elapsed_ = elapsed;
  SceneController::SubscribeLevelHasBeenWon(kWon(this));
  SettingsScreen::SubscribeChanged(kChanged(this));
}

void SpeedrunTimer::OnDestroy() {
  SceneController::UnsubscribeLevelHasBeenWon(kWon(this));
  SettingsScreen::UnsubscribeChanged(kChanged(this));
}

void SpeedrunTimer::Start() { OnSettingsChanged(); }

void SpeedrunTimer::OnSettingsChanged() {
  shown_ = ReadPlayerSettings(engine().store()).speedrunTimer;
  shownTenths_ = -1;
  if (_clock) _clock->SetActive(shown_);
  if (_text) _text->text.clear();
  ShowClock();
}

void SpeedrunTimer::Update() {
  if (running) {
    SceneController* level = SceneController::Instance.get();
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
  _text->text = Clock(tenths * 100, false);
}

void SpeedrunTimer::OnLevelWon() {
  const int ms = static_cast<int>(std::lround(elapsed_ * 1000.0));
  eng::KeyValueStore& store = engine().store();
  const std::string level = engine().activeScene();
  const bool best = RecordBest(store, level, ms);
  if (!_resultText) return;
  // One sentence with its own separators, so no part reads as the label of the star above it.
  std::string line = Say("timerTime") + " " + Clock(ms, true) + "  \u00b7  " + Say("timerBest") + " " +
                     Clock(store.Get(BestTimeKey(level)), true);
  if (best) line += "  \u00b7  " + Say("timerNewBest");
  _resultText->text = line;
}

}  // namespace game
