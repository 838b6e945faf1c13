#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

namespace game {

// Sound draws from a generator of its own: a pitch or a clip chosen never moves the game's random
// stream, so a run plays out the same whichever sounds are routed. Seeded from the run's seed, it
// repeats with it.
inline eng::Random SoundRandom(const eng::Component& owner) {
  return eng::Random(owner.engine().random().seed() * 0x9E3779B97F4A7C15ull + owner.serial());
}

}  // namespace game
