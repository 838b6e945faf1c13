/*
 * The base response to damage writes a debug line and leaves health unchanged, whatever the
 * amount.
 */
#include "game/player/health_behavior.h"

#include "engine/core/world.h"

namespace game {

void HealthBehavior::TakeDamage(int) { engine().log().Debug("Dead"); }

}  // namespace game
