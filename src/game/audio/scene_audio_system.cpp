/*
 * Plays a level's looping music and, on the same source, the one-shot sounds for winning, losing
 * and the score screen. Static events of the scene controller and the win canvas drive it: Wire
 * adds five handlers on waking and removes the same five on destruction. Each handler does nothing
 * while the clip holder is absent.
 */
#include "game/audio/scene_audio_system.h"

#include "game/audio/own_source.h"
#include "game/audio/resources.h"
#include "game/core/scene_controller.h"
#include "game/score/win_canvas_controller.h"

namespace game {

void SceneAudioSystem::Awake() {
  _audio = AddOwnSource(*this);
  // The music volume setting governs it; the jingles on top share its source.
  _audio->SetMusic(true);
  // The source has to exist by now, because the handlers use it without a test.
  Wire(true);
}

void SceneAudioSystem::OnDestroy() { Wire(false); }

// One list of handlers serves both directions, so what is removed matches what was added. An event
// added to one branch only would leave a handler behind or never be heard.
void SceneAudioSystem::Wire(bool subscribe) {
  const auto started = SceneController::LevelHasStarted::Of<&SceneAudioSystem::PlayMusic>(this);
  const auto won = SceneController::LevelHasBeenWon::Of<&SceneAudioSystem::PlayLevelWon>(this);
  const auto failed = SceneController::LevelHasBeenFailed::Of<&SceneAudioSystem::PlayLevelFailed>(this);
  const auto count = WinCanvasController::CountScoreHandler::Of<&SceneAudioSystem::PlayScoreCount>(this);
  const auto open = WinCanvasController::OpenScoreHandler::Of<&SceneAudioSystem::PlayScoreOpen>(this);
  if (subscribe) {
    SceneController::SubscribeLevelHasStarted(started);
    SceneController::SubscribeLevelHasBeenWon(won);
    SceneController::SubscribeLevelHasBeenFailed(failed);
    WinCanvasController::SubscribeCountScore(count);
    WinCanvasController::SubscribeOpenScore(open);
  } else {
    SceneController::UnsubscribeLevelHasStarted(started);
    SceneController::UnsubscribeLevelHasBeenWon(won);
    SceneController::UnsubscribeLevelHasBeenFailed(failed);
    WinCanvasController::UnsubscribeCountScore(count);
    WinCanvasController::UnsubscribeOpenScore(open);
  }
}

// Makes the track the source's own clip, set before Play starts it. The handlers below use
// one-shots instead, which leave this clip and its loop flag in place.
void SceneAudioSystem::PlayMusic() {
  if (!SceneResources::Instance) return;
  _audio->SetClip(SceneResources::Instance->sceneMusic);
  _audio->SetLoop(true);
  _audio->Play();
}

void SceneAudioSystem::PlayLevelWon() {
  if (SceneResources::Instance) _audio->PlayOneShot(SceneResources::Instance->levelWon);
}

void SceneAudioSystem::PlayLevelFailed() {
  if (SceneResources::Instance) _audio->PlayOneShot(SceneResources::Instance->levelFailed);
}

void SceneAudioSystem::PlayScoreCount() {
  if (SceneResources::Instance) _audio->PlayOneShot(SceneResources::Instance->menu_score_count);
}

void SceneAudioSystem::PlayScoreOpen() {
  if (SceneResources::Instance) _audio->PlayOneShot(SceneResources::Instance->menu_score_open);
}

}  // namespace game
