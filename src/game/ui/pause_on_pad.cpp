#include "game/ui/pause_on_pad.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/core/scene_controller.h"
#include "game/ui/continue_play_button.h"
#include "game/ui/pause_button.h"

namespace game {

void PauseOnPad::ContinueFromResult() {
  // Only the button of the result screen that is up reacts.
  for (const auto* button : {&_wonContinue, &_failedContinue}) {
    if (!*button || !(*button)->reacts()) continue;
    (*button)->Click();
    return;
  }
}

void PauseOnPad::Update() {
  const auto* input = engine().system<eng::Input>();
  if (input == nullptr) return;
  const bool start = input->GetButtonDown(eng::PadButton::Start);
  if (!start && !input->padUnplugged()) return;
  const SceneController* level = SceneController::Instance.get();
  if (level != nullptr && level->hasOutcome()) {
    if (start) ContinueFromResult();
    return;
  }
  auto* pause = engine().FindFirst<PauseButton>();
  if (pause == nullptr) return;
  pause->EnsureStarted();
  const bool popupShown = pause->popup_menu && pause->popup_menu->enabled();
  if (popupShown) {
    // Only from the pop-up itself: the settings or a screen opened over it stay until closed.
    const auto* ui = engine().system<eng::UiSystem>();
    const bool onTop = ui == nullptr || ui->canvases().empty() || ui->canvases().back().get() == pause->popup_menu.get();
    if (!start || !onTop) return;
    if (auto* resume = engine().FindFirst<ContinuePlayButton>()) resume->Resume();
    return;
  }
  if (engine().time().timeScale != 0.0f) pause->Pause();
}

}  // namespace game
