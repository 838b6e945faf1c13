#pragma once
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// The click of every menu button, on a source of its own. It never unsubscribes: once it is gone
// its handler is passed over, and without its source it plays nothing anyway.
class MenuAudioSystem : public eng::Component {
 public:
  eng::Ref<eng::AudioSource> _audio;

  void Awake() override;
  void PlayClick();
};

// The main menu's music, looped from the moment the menu starts.
class MainMenuAudioSystem : public eng::Component {
 public:
  eng::Ref<eng::AudioSource> _audio;

  void Awake() override;
  void OnDestroy() override;
  void PlayMainMenuMusic();
};

}  // namespace game
