#include "game/level/timeline_controller.h"

#include "engine/core/game_object.h"

namespace game {

namespace {
constexpr float kLifetimeAfterStart = 10.0f;
}  // namespace

void TimeLineController::Start() {
  // Held at its beginning until something walks in.
  if (!_playDirector) return;
  _playDirector->Play();
  _playDirector->Pause();
}

// Enter as well as stay: whichever notice comes first starts it; `worked` keeps it to once.
void TimeLineController::OnTriggerEnter2D(eng::Collider2D&) { Begin(); }
void TimeLineController::OnTriggerStay2D(eng::Collider2D&) { Begin(); }

void TimeLineController::Begin() {
  if (worked) return;
  if (_playDirector) _playDirector->Play();
  worked = true;
  Invoke("DestroyMe", kLifetimeAfterStart);
}

void TimeLineController::DestroyMe() { gameObject().SetActive(false); }

}  // namespace game
