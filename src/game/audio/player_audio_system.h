#pragma once
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"

namespace game {

class ElectroDeath;
class JumpSystem;
class PlayerAKWeapon;

// The hero's sounds: shots at a pitch of their own, the reload, jumps, hits, death and the laser's
// electric death. It hears the rifle, the electric death and the movement's jump asset of its own
// object and the hero's static health events, and lets go of all six when it dies: the jump asset
// and the static lists outlive the level.
class PlayerAudioSystem : public eng::Component {
 public:
  static constexpr float kShotPitchMin = 0.8f;
  static constexpr float kShotPitchMax = 1.2f;

  eng::Ref<eng::AudioSource> _audio;

  void Awake() override;
  void OnDestroy() override;

  void PlayShotSound();
  void PlayReloadSound();
  void PlayElectroDeathSound();
  void PlayJumpSound();
  void PlayDeathSound();
  void PlayHitSound();

 private:
  void Wire(bool subscribe);
  void PlayAt(const eng::AudioClip& clip, float pitch);

  eng::Ref<PlayerAKWeapon> weapon_;
  eng::Ref<ElectroDeath> electroDeath_;
  eng::Ref<JumpSystem> jump_;
  eng::Random random_;
};

}  // namespace game
