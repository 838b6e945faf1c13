#pragma once
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// A level's music, looped from the level's start until the scene goes, with the won and failed
// jingles and the result screen's count and star sounds on top of it. Runs after the others.
class SceneAudioSystem : public eng::Component {
 public:
  static constexpr int kExecutionOrder = 1000;

  eng::Ref<eng::AudioSource> _audio;

  void Awake() override;
  void OnDestroy() override;

  void PlayMusic();
  void PlayLevelWon();
  void PlayLevelFailed();
  void PlayScoreCount();
  void PlayScoreOpen();

 private:
  void Wire(bool subscribe);
};

}  // namespace game
