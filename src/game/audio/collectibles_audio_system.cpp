/*
 * Plays a clip for each star or box taken. Awake adds the audio source before subscribing, because
 * the handlers use it unchecked, and OnDestroy takes both subscriptions back.
 */
#include "game/audio/collectibles_audio_system.h"

#include "game/audio/own_source.h"
#include "game/audio/resources.h"
#include "game/level/box_collectibles.h"
#include "game/level/star_collectibles.h"

namespace game {

void CollectiblesAudioSystem::Awake() {
  _audio = AddOwnSource(*this);
  Wire(true);
}

void CollectiblesAudioSystem::OnDestroy() { Wire(false); }

// The events are static and do not end with this component, so a handler left behind would call a
// destroyed object. Building the handlers once for both branches keeps what is removed equal to
// what was added.
void CollectiblesAudioSystem::Wire(bool subscribe) {
  const auto star = StarCollectibles::TakeStarHandler::Of<&CollectiblesAudioSystem::PlayTakeStarSound>(this);
  const auto box = BoxCollectibles::TakeBoxHandler::Of<&CollectiblesAudioSystem::PlayTakeBoxSound>(this);
  if (subscribe) {
    StarCollectibles::SubscribeTakeStar(star);
    BoxCollectibles::SubscribeTakeBox(box);
  } else {
    StarCollectibles::UnsubscribeTakeStar(star);
    BoxCollectibles::UnsubscribeTakeBox(box);
  }
}

void CollectiblesAudioSystem::PlayTakeStarSound() {
  if (CollectiblesResources::Instance) _audio->PlayOneShot(CollectiblesResources::Instance->itemClip);
}

void CollectiblesAudioSystem::PlayTakeBoxSound(Collectibles& /*item*/) {
  if (CollectiblesResources::Instance) _audio->PlayOneShot(CollectiblesResources::Instance->boxClip);
}

}  // namespace game
