#pragma once
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"

namespace game {

// Every bomb's blast in a level, each a little louder or softer than the last.
class ExplodeAudioSystem : public eng::Component {
 public:
  static constexpr float kVolumeScaleMin = 1.0f;
  static constexpr float kVolumeScaleMax = 1.2f;

  eng::Ref<eng::AudioSource> _audio;

  void Awake() override;
  void OnDestroy() override;

  void PlayExplode();

 private:
  eng::Random random_;
};

}  // namespace game
