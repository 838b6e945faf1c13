#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/game_settings.h"

namespace game {

class Trap;

// Hands the numbers of the difficulty in force to every enemy and trap of the level as each one
// announces itself. Runs before every other component, so its creation step comes first.
class DifficultyController : public eng::Component {
 public:
  static constexpr int kExecutionOrder = -1000;

  eng::Ref<GameSettings> _settings;

  void Awake() override;
  void OnDestroy() override;

  void SetTrap(Trap& _trap);

 private:
  bool subscribed_ = false;
};

}  // namespace game
