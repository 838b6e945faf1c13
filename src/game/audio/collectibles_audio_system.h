#pragma once
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class Collectibles;

// The pick-up sounds of a level: every star and every box taken, heard through their static events.
class CollectiblesAudioSystem : public eng::Component {
 public:
  eng::Ref<eng::AudioSource> _audio;

  void Awake() override;
  void OnDestroy() override;

  void PlayTakeStarSound();
  void PlayTakeBoxSound(Collectibles& item);

 private:
  void Wire(bool subscribe);
};

}  // namespace game
