/*
 * Drives one looping source from two independent signals: the trap switching on and off, and its
 * picture entering or leaving view. Switching on sets the clip and starts it, switching off stops
 * it, and visibility only resumes or pauses it.
 */
#include "game/audio/trap_audio_system.h"

#include "game/audio/own_source.h"
#include "game/audio/resources.h"
#include "game/level/render_visibility_handler.h"
#include "game/level/trap.h"

namespace game {

void TrapAudioSystem::Awake() {
  _audio = AddOwnSource(*this);
  if (auto* trap = gameObject().GetComponent<Trap>()) {
    trap->SubscribeStartWorking(Trap::StartWorkingHandler::Of<&TrapAudioSystem::PlayWorking>(this));
    trap->SubscribeStopWorking(Trap::StopWorkingHandler::Of<&TrapAudioSystem::StopWorking>(this));
  }
  // Kept as a member because PlayWorking asks it again for the current visibility; without one,
  // the hum is never paused.
  view_ = gameObject().GetComponentInChildren<RenderVisibilityHandler>();
  if (RenderVisibilityHandler* view = view_.get()) {
    view->SubscribeBecameVisible(RenderVisibilityHandler::BecameVisible::Of<&TrapAudioSystem::Play>(this));
    view->SubscribeBecameInvisible(RenderVisibilityHandler::BecameInvisible::Of<&TrapAudioSystem::Pause>(this));
  }
}

void TrapAudioSystem::PlayWorking() {
  if (!TrapResourses::Instance) return;
  _audio->SetClip(TrapResourses::Instance->trapIsWorkingClip);
  _audio->SetLoop(true);
  _audio->Play();
  // Switched on behind the camera: the hum waits, paused, for the trap to come into view.
  if (seen_ && view_ && !view_->isVisible()) _audio->Pause();
}

void TrapAudioSystem::StopWorking() { _audio->Stop(); }

// Once set, seen_ is never cleared: from the first sighting on, PlayWorking trusts isVisible and
// may start the hum paused.
void TrapAudioSystem::Play() {
  seen_ = true;
  _audio->Play();
}

void TrapAudioSystem::Pause() { _audio->Pause(); }

}  // namespace game
