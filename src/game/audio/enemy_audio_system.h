#pragma once
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"

namespace game {

// An enemy's sounds: its shots, its hurt cries and its death, each at a pitch of its own. It hears
// only the rifle and the health of its own object, which die with it, so it never unsubscribes.
class EnemyAudioSystem : public eng::Component {
 public:
  static constexpr float kPitchMin = 1.0f;
  static constexpr float kPitchMax = 1.2f;

  eng::Ref<eng::AudioSource> _audio;

  // The source is added and the subscriptions made when the enemy is made: one placed inactive
  // (an ambush) then takes nothing from the heap for its sounds when it is switched on.
  void Prepare() override;
  void Awake() override;

  void PlayEnemyFireSound();
  void PlayEnemyHitSound();
  void PlayEnemyDeathSound();

 private:
  void PlayPitched(const eng::AudioClip& clip);
  eng::Random random_;
};

}  // namespace game
