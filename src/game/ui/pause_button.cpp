#include "game/ui/pause_button.h"

#include "engine/core/world.h"

namespace game {

void PauseButton::Start() {
  eng::GameObject* popup = engine().FindObject("PopupMenu");
  popup_menu = popup != nullptr ? popup->GetComponent<eng::Canvas>() : nullptr;
}

void PauseButton::ClickButton() {
  RaiseClick();
  Pause();
}

void PauseButton::Pause() {
  // The pop-up is found in the start step, and a pause (a key, a finger, a pad, the app going to
  // the background) can come in the frame the level appears, before it.
  EnsureStarted();
  if (!popup_menu) {
    // Stopped with nothing to go on from, the game would be stuck: the pause is refused instead.
    if (!toldNoPopup_) {
      engine().log().Error("pause button on '" + gameObject().Path() +
                           "': the scene has no canvas named \"PopupMenu\", so the game does not pause");
    }
    toldNoPopup_ = true;
    return;
  }
  engine().time().timeScale = 0.0f;
  engine().SetAudioPause(true);
  popup_menu->SetEnabled(true);
}

}  // namespace game
