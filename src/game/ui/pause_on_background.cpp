/*
 * Pauses on the frame the app enters the background, not while it stays there; wasInBackground_ is
 * updated even when the pause is skipped, so one trip to the background gives at most one attempt.
 */
#include "game/ui/pause_on_background.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/core/scene_controller.h"
#include "game/ui/pause_button.h"

namespace game {

void PauseOnBackground::Update() {
  auto* input = engine().system<eng::Input>();
  bool inBackground = input != nullptr && input->inBackground();
  const SceneController* level = SceneController::Instance.get();
  const bool decided = level != nullptr && level->hasOutcome();
  if (inBackground && !wasInBackground_ && !decided && engine().time().timeScale != 0.0f) {
    if (auto* pause = engine().FindFirst<PauseButton>()) pause->Pause();
  }
  wasInBackground_ = inBackground;
}

}  // namespace game
