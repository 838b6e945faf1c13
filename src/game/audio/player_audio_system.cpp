/*
 * Turns what happens to the hero into one-shot sounds on a single source. On waking it looks up
 * the components that raise the events, then subscribes six handlers; each handler picks a clip
 * and passes it to PlayAt with a pitch. Destruction runs the same wiring in reverse. A missing
 * component silences only its own sounds, and without the clip holder every handler returns early.
 */
#include "game/audio/player_audio_system.h"

#include "engine/core/world.h"
#include "game/audio/own_source.h"
#include "game/audio/resources.h"
#include "game/audio/sound_random.h"
#include "game/player/character.h"
#include "game/player/electro_death.h"
#include "game/player/jump_system.h"
#include "game/player/player_ak_weapon.h"
#include "game/player/player_health_behaviour.h"

namespace game {

void PlayerAudioSystem::Awake() {
  _audio = AddOwnSource(*this);
  random_ = SoundRandom(*this);
  weapon_ = gameObject().GetComponent<PlayerAKWeapon>();
  electroDeath_ = gameObject().GetComponent<ElectroDeath>();
  // The jump system is two steps away, through the character and its movement system. If either is
  // missing, jump_ stays null and Wire skips it.
  if (Character* character = gameObject().GetComponent<Character>(); character != nullptr && character->_movementSystem) {
    jump_ = character->_movementSystem->_jumpSystem;
  }
  // Comes last: Wire passes over null references and is not run again, and the handlers use _audio
  // without testing it.
  Wire(true);
}

void PlayerAudioSystem::OnDestroy() { Wire(false); }

// Builds the handlers once for both branches, so each removal names the same method and object as
// its subscription. A new event needs a line in both.
void PlayerAudioSystem::Wire(bool subscribe) {
  const auto shot = PlayerAKWeapon::WeaponFireHandler::Of<&PlayerAudioSystem::PlayShotSound>(this);
  const auto reload = PlayerAKWeapon::NeedReloadHandler::Of<&PlayerAudioSystem::PlayReloadSound>(this);
  const auto electro = ElectroDeath::ElectroDeathHandler::Of<&PlayerAudioSystem::PlayElectroDeathSound>(this);
  const auto jump = JumpSystem::JumpHandler::Of<&PlayerAudioSystem::PlayJumpSound>(this);
  const auto death = PlayerHealthBehaviour::DeathHandler::Of<&PlayerAudioSystem::PlayDeathSound>(this);
  const auto hit = PlayerHealthBehaviour::GettingDamageHandler::Of<&PlayerAudioSystem::PlayHitSound>(this);
  if (subscribe) {
    if (weapon_) weapon_->SubscribeWeaponFire(shot);
    if (weapon_) weapon_->SubscribeNeedReload(reload);
    if (electroDeath_) electroDeath_->SubscribeElectroDeath(electro);
    if (jump_) jump_->SubscribeJump(jump);
    PlayerHealthBehaviour::SubscribeDeath(death);
    PlayerHealthBehaviour::SubscribeGettingDamage(hit);
  } else {
    if (weapon_) weapon_->UnsubscribeWeaponFire(shot);
    if (weapon_) weapon_->UnsubscribeNeedReload(reload);
    if (electroDeath_) electroDeath_->UnsubscribeElectroDeath(electro);
    if (jump_) jump_->UnsubscribeJump(jump);
    PlayerHealthBehaviour::UnsubscribeDeath(death);
    PlayerHealthBehaviour::UnsubscribeGettingDamage(hit);
  }
}

// Pitch stays on the source between plays, so every sound sets its own. Otherwise a reload after a
// shot drawn at 0.85 would also play at 0.85.
void PlayerAudioSystem::PlayAt(const eng::AudioClip& clip, float pitch) {
  _audio->SetPitch(pitch);
  _audio->PlayOneShot(clip);
}

void PlayerAudioSystem::PlayShotSound() {
  if (!PlayerResources::Instance) return;
  PlayAt(PlayerResources::Instance->shotClip, random_.Range(kShotPitchMin, kShotPitchMax));
}

void PlayerAudioSystem::PlayReloadSound() {
  if (PlayerResources::Instance) PlayAt(PlayerResources::Instance->reloadClip, 1.0f);
}

void PlayerAudioSystem::PlayElectroDeathSound() {
  if (PlayerResources::Instance) PlayAt(PlayerResources::Instance->electroDeathClip, 1.0f);
}

void PlayerAudioSystem::PlayJumpSound() {
  if (PlayerResources::Instance) PlayAt(PlayerResources::Instance->jumpClip, 1.0f);
}

void PlayerAudioSystem::PlayDeathSound() {
  if (PlayerResources::Instance) PlayAt(PlayerResources::Instance->deathClip, 1.0f);
}

void PlayerAudioSystem::PlayHitSound() {
  if (PlayerResources::Instance) PlayAt(PlayerResources::Instance->hitClip, 1.0f);
}

}  // namespace game
