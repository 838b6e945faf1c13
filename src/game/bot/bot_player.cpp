#include "game/bot/bot_player.h"

#include <cstdio>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/core/scene_controller.h"
#include "game/player/character.h"
#include "game/player/mobile_input.h"
#include "game/ui/assign_canvas_ui_methods.h"
#include "game/score/score_system.h"
#include "game/score/win_canvas_controller.h"

namespace game {

namespace {
// The result screen appears this long after the outcome; the score is final by then.
constexpr float kResultDelay = SceneController::kOutcomeDelay + 0.1f;

// The keys where the hero reads them; where he reads the on-screen controls, those while they are
// shown and the pad while the player has them hidden.
void ChooseWay(BotKeys& keys, eng::Input& input, Character* hero) {
  if (hero == nullptr || dynamic_cast<MobileInput*>(hero->inp.get()) == nullptr) {
    keys.Use(input, BotKeys::Way::Keys);
    return;
  }
  AssignCanvasUIMethods* controls = hero->engine().FindFirst<AssignCanvasUIMethods>();
  const eng::EventTrigger* forward = controls != nullptr ? controls->forwardButton.get() : nullptr;
  if (forward != nullptr && forward->gameObject().activeInHierarchy()) {
    keys.Use(input, BotKeys::Way::Fingers, controls);
  } else {
    keys.Use(input, BotKeys::Way::Pad);
  }
}
}  // namespace

std::string ProgressLine(const BotResult& r) {
  char line[256];
  std::snprintf(line, sizeof line, "bot: %-10s %-9s %7.2f s  score %5d / %-5d %3d %%", r.level.c_str(),
                r.outcome.c_str(), static_cast<double>(r.seconds), r.score, r.scoreInLevel, r.percent);
  return line;
}

void BotPlayer::StartLevel(eng::Input& input) {
  scene_ = engine().activeScene();
  keys_.ReleaseAll(input);
  // The player may have bound other keys; the store keeps them.
  keys_.UseBindings(ControlBindingStore::Load(engine().store(), engine().log()));
  levelStart_ = static_cast<float>(engine().time().time);
  outcomeAt_ = -1.0f;
  heroDied_ = false;
  reported_ = false;
  brain_.Reset();
}

void BotPlayer::Finish(const char* outcome) {
  reported_ = true;
  last_ = {};
  last_.level = scene_;
  last_.outcome = outcome;
  last_.seconds = (outcomeAt_ >= 0.0f ? outcomeAt_ : static_cast<float>(engine().time().time)) - levelStart_;
  if (ScoreSystem* score = ScoreSystem::Instance.get()) {
    last_.score = score->score;
    last_.scoreInLevel = score->score_in_scene;
  }
  last_.percent = ResultCount(last_.score, last_.scoreInLevel);
  // On stdout alone, where tools/demo reads it: the log goes to the terminal as well.
  if (printResults) {
    const std::string line = ProgressLine(last_);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }
  if (quitWhenDone) engine().Quit(0);
}

void BotPlayer::LateUpdate() {
  eng::World& e = engine();
  auto* input = e.system<eng::Input>();
  if (input == nullptr) return;
  if (scene_ != e.activeScene()) StartLevel(*input);

  SceneController* level = SceneController::Instance.get();
  if (level == nullptr) {
    keys_.ReleaseAll(*input);
    return;
  }
  const float now = static_cast<float>(e.time().time);
  if (reported_) {
    keys_.ReleaseAll(*input);
    return;
  }
  if (level->hasOutcome()) {
    keys_.ReleaseAll(*input);
    if (outcomeAt_ < 0.0f) {
      outcomeAt_ = now;
      Character* hero = eyes_.hero();
      heroDied_ = hero == nullptr || hero->dead;
    }
    if (now - outcomeAt_ >= kResultDelay) Finish(heroDied_ ? "failed" : "won");
    return;
  }
  if (now - levelStart_ > kGiveUpAfter) {
    keys_.ReleaseAll(*input);
    Finish("timed out");
    return;
  }
  if (!eyes_.Look(e, view_)) {
    keys_.ReleaseAll(*input);
    return;
  }
  ChooseWay(keys_, *input, eyes_.hero());
  keys_.Press(*input, brain_.Decide(view_), view_.Direction());
}

}  // namespace game
