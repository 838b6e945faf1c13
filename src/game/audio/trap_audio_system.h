#pragma once
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class RenderVisibilityHandler;

// A laser trap's hum: looped while the laser is on, paused while no camera sees the trap and
// resumed when one does. Visibility is only told once the trap has been seen, so until then it
// hums out of view. It hears only its own trap and the visibility of the trap's picture, which
// die with it, so it never unsubscribes.
class TrapAudioSystem : public eng::Component {
 public:
  eng::Ref<eng::AudioSource> _audio;

  void Awake() override;

  void PlayWorking();
  void StopWorking();
  // The source keeps its looped clip after a stop, so a trap seen again while off hums until its
  // next switch-off; before its first switch-on there is no clip and nothing plays.
  void Play();
  void Pause();

 private:
  eng::Ref<RenderVisibilityHandler> view_;
  bool seen_ = false;
};

}  // namespace game
