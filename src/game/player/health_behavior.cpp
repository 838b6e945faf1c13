#include "game/player/health_behavior.h"

#include "engine/core/engine.h"

namespace game {

void HealthBehavior::TakeDamage(int) { engine().log().Debug("Dead"); }

}  // namespace game
