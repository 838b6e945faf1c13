#include "game/core/loading.h"

#include "engine/core/world.h"
#include "game/ads/advert_controller.h"
#include "game/core/game_manager.h"

namespace game {

void Loading::Start() {
  advertController::HideBanner();
  if (engine().time().timeScale == 0.0f) engine().time().timeScale = 1.0f;
  _advise->text = GameManager::Instance->_languageSettings->GetAdvise(engine().random());
  Invoke("LoadScene", time_before_load);
}

void Loading::LoadScene() {
  const GameManager& gm = *GameManager::Instance;
  const int count = static_cast<int>(gm._scenes.size());
  if (gm.current_level >= count || count == 0) {
    engine().LoadScene("Finish");
    return;
  }
  // A damaged store can hold a negative level; the first level is the sound place to go then.
  const int level = gm.current_level < 0 ? 0 : gm.current_level;
  engine().LoadScene(gm._scenes[static_cast<std::size_t>(level)]);
}

}  // namespace game
