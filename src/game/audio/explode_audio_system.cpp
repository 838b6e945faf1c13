/*
 * Answers each explosion announced by the bomb controller with a one-shot of the shared blast
 * clip, its volume scale drawn between 1.0 and 1.2. The handler joins the static list on waking
 * and leaves it on destruction.
 */
#include "game/audio/explode_audio_system.h"

#include "engine/core/world.h"
#include "game/audio/own_source.h"
#include "game/audio/resources.h"
#include "game/audio/sound_random.h"
#include "game/combat/bomb_controller.h"

namespace game {

void ExplodeAudioSystem::Awake() {
  _audio = AddOwnSource(*this);
  random_ = SoundRandom(*this);
  BombController::SubscribeExplode(BombController::ExplodeHandler::Of<&ExplodeAudioSystem::PlayExplode>(this));
}

void ExplodeAudioSystem::OnDestroy() {
  BombController::UnsubscribeExplode(BombController::ExplodeHandler::Of<&ExplodeAudioSystem::PlayExplode>(this));
}

void ExplodeAudioSystem::PlayExplode() {
  if (!ExplodeResources::Instance) return;
  _audio->PlayOneShot(ExplodeResources::Instance->explode, random_.Range(kVolumeScaleMin, kVolumeScaleMax));
}

}  // namespace game
