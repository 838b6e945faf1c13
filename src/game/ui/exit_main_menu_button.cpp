/*
 * Loads the main menu and undoes what a pause leaves behind: paused audio and a time scale of
 * zero.
 */
#include "game/ui/exit_main_menu_button.h"

#include "engine/core/world.h"
#include "game/ads/advert_controller.h"

namespace game {

void ExitMainMenuButton::ClickButton() {
  RaiseClick();
  engine().LoadScene("MainMenu");
  engine().SetAudioPause(false);
  engine().time().timeScale = 1.0f;
  advertController::HideBanner();
}

}  // namespace game
