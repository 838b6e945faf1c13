/*
 * Plays an enemy's shot, hurt and death clips, each at a random pitch. Prepare adds the source and
 * subscribes to the rifle and health on the same object; their events then lead through the three
 * handlers to PlayPitched. Without the EnemyResources instance the handlers stay silent.
 */
#include "game/audio/enemy_audio_system.h"

#include "engine/core/world.h"
#include "game/audio/own_source.h"
#include "game/audio/resources.h"
#include "game/audio/sound_random.h"
#include "game/enemies/enemy_health_behavior.h"
#include "game/enemies/enemy_weapon_laser_rifle.h"

namespace game {

void EnemyAudioSystem::Prepare() {
  // Comes before the subscriptions because PlayPitched uses _audio without a check.
  _audio = AddOwnSource(*this);
  // Nothing else hears this enemy's rifle and health, so subscribing before the creation step
  // changes no order of handlers.
  if (auto* rifle = gameObject().GetComponent<EnemyWeaponLaserRifle>()) {
    rifle->SubscribeWeaponFire(EnemyWeaponLaserRifle::WeaponFireHandler::Of<&EnemyAudioSystem::PlayEnemyFireSound>(this));
  }
  if (auto* health = gameObject().GetComponent<EnemyHealthBehavior>()) {
    health->SubscribeGettingDamage(
        EnemyHealthBehavior::GettingDamageHandler::Of<&EnemyAudioSystem::PlayEnemyHitSound>(this));
    health->SubscribeDeath(EnemyHealthBehavior::DeathHandler::Of<&EnemyAudioSystem::PlayEnemyDeathSound>(this));
  }
}

void EnemyAudioSystem::Awake() { random_ = SoundRandom(*this); }

void EnemyAudioSystem::PlayPitched(const eng::AudioClip& clip) {
  // The pitch is set on the source, so it must be drawn anew, between 1.0 and 1.2, before each
  // clip starts.
  _audio->SetPitch(random_.Range(kPitchMin, kPitchMax));
  _audio->PlayOneShot(clip);
}

void EnemyAudioSystem::PlayEnemyFireSound() {
  if (EnemyResources::Instance) PlayPitched(EnemyResources::Instance->shootClip);
}

void EnemyAudioSystem::PlayEnemyHitSound() {
  // PlayEnemyHit only supplies the clip here; PlayPitched is what plays it.
  if (EnemyResources::Instance) PlayPitched(EnemyResources::Instance->PlayEnemyHit());
}

void EnemyAudioSystem::PlayEnemyDeathSound() {
  if (EnemyResources::Instance) PlayPitched(EnemyResources::Instance->PlayEnemyDeath());
}

}  // namespace game
