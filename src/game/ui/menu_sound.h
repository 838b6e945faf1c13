#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "game/core/generic_singleton.h"

namespace game {

// Plays the menu click.
class MenuSound : public GenericSingletonClass<MenuSound> {
 public:
  eng::AudioClip clickSound;
  eng::Ref<eng::AudioSource> _audio;

  // Over whatever the source is playing; silent without a source.
  void PlayClick();
};

}  // namespace game
