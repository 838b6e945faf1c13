/*
 * Brackets the bot's play between Begin and End: Begin saves the manager's values, time scale and
 * audio pause and swaps the store, and End puts them back once. Update calls End when a person
 * acts or the finished level has lingered; OnDestroy calls it for any other way out.
 */
#include "game/bot/demo_session.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/storage/key_value_store.h"
#include "game/bot/bot_player.h"
#include "game/core/game_manager.h"

namespace game {

void DemoSession::Begin(eng::Ref<BotPlayer> bot, DifficultyLevelsController::DifficultyLevels difficulty) {
  eng::World& e = engine();
  bot_ = bot;
  real_ = &e.store();
  // A copy, so settings the game reads (sound, keys) hold in the demo too; it is never written.
  throwAway_ = std::make_unique<eng::KeyValueStore>("", e.log());
  for (const auto& [key, value] : real_->values()) throwAway_->Set(key, value);
  e.ProvideStore(*throwAway_);
  if (GameManager* gm = GameManager::Instance.get()) {
    currentLevel_ = gm->current_level;
    maxLevel_ = gm->max_level;
    difficulty_ = gm->_DiffController.currDiffLevel;
    gm->_DiffController.currDiffLevel = difficulty;
  }
  timeScale_ = e.time().timeScale;
  audioPause_ = e.audioPause();
  active_ = true;
}

void DemoSession::End(bool toMenu) {
  // End destroys the bot's object, which also carries this session where StartBot or DemoMode made
  // it, so OnDestroy comes back here and must find nothing left to do.
  if (!active_) return;
  active_ = false;
  eng::World& e = engine();
  // The real store returns before SetGameSettings, so the manager does not work on the throw-away
  // copy.
  if (real_ != nullptr) e.ProvideStore(*real_);
  if (GameManager* gm = GameManager::Instance.get()) {
    gm->current_level = currentLevel_;
    gm->max_level = maxLevel_;
    gm->_DiffController.currDiffLevel = difficulty_;
    gm->SetGameSettings();
  }
  e.time().timeScale = timeScale_;
  if (e.audioPause() != audioPause_) e.SetAudioPause(audioPause_);
  if (BotPlayer* bot = bot_.get()) e.Destroy(bot->gameObject());
  if (toMenu) e.LoadScene("MainMenu");
}

void DemoSession::OnDestroy() { End(false); }

bool DemoSession::PersonActed() const {
  const auto* input = engine().system<eng::Input>();
  if (input == nullptr) return false;
  for (const eng::PointerEvent& event : input->pointerEvents()) {
    if (!BotKeys::OwnFinger(event.pointer)) return true;
  }
  const BotPlayer* bot = bot_.get();
  for (eng::Key key : input->keysDown()) {
    // With the bot gone, any key going down counts as a person's.
    if (bot == nullptr || !bot->keys().Pressed(key)) return true;
  }
  if (input->anyButtonDown()) {
    for (int i = 0; i < eng::kPadButtonCount; ++i) {
      const auto button = eng::PadButtonFromIndex(i);
      if (button && input->GetButtonDown(*button) && (bot == nullptr || !bot->keys().Pressed(*button))) return true;
    }
  }
  return false;
}

void DemoSession::Update() {
  if (!active_) return;
  if (endOnInput && PersonActed()) {
    End(true);
    return;
  }
  const BotPlayer* bot = bot_.get();
  if (bot == nullptr || !bot->levelOver()) return;
  // Unscaled time lets the wait run out even if the game's time scale is zero.
  const float now = static_cast<float>(engine().time().unscaledTime);
  // Set once, at the first frame that sees the level over: with linger 3, a level over at 40 s
  // ends the session at 43 s.
  if (overAt_ < 0.0f) overAt_ = now;
  if (now - overAt_ >= linger) End(true);
}

}  // namespace game
