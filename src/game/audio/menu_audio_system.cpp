/*
 * Two components share one pattern: on waking, each adds a source, sets it up and hooks a handler
 * to a static event. Button clicks are one-shots, while the main menu's track becomes the source's
 * looping clip under the music setting.
 */
#include "game/audio/menu_audio_system.h"

#include "engine/core/game_object.h"
#include "game/audio/resources.h"
#include "game/ui/main_menu_controller.h"
#include "game/ui/my_button.h"

namespace game {

void MenuAudioSystem::Awake() {
  _audio = eng::Ref<eng::AudioSource>(&gameObject().AddComponent<eng::AudioSource>());
  // The pause button clicks in the frame it pauses, and the pop-up's buttons click under it.
  _audio->SetThroughPause(true);
  MyButton::Subscribe(Handler<>::Of<&MenuAudioSystem::PlayClick>(this));
}

void MenuAudioSystem::PlayClick() {
  // Tests the source too, since this handler stays subscribed after its component is gone; the
  // music handler below is unsubscribed in OnDestroy and tests only its holder.
  if (!_audio || !MenuResources::Instance) return;
  _audio->PlayOneShot(MenuResources::Instance->click);
}

void MainMenuAudioSystem::Awake() {
  _audio = eng::Ref<eng::AudioSource>(&gameObject().AddComponent<eng::AudioSource>());
  _audio->SetMusic(true);
  MainMenuController::Subscribe(Handler<>::Of<&MainMenuAudioSystem::PlayMainMenuMusic>(this));
}

void MainMenuAudioSystem::OnDestroy() {
  MainMenuController::Unsubscribe(Handler<>::Of<&MainMenuAudioSystem::PlayMainMenuMusic>(this));
}

void MainMenuAudioSystem::PlayMainMenuMusic() {
  if (!MainMenuResources::Instance) return;
  _audio->SetClip(MainMenuResources::Instance->mainMenuMusic);
  _audio->SetLoop(true);
  _audio->Play();
}

}  // namespace game
