#pragma once
#include "game/core/generic_singleton.h"

namespace game {

// Nothing of its own: whatever carries it exists once and, when kept, survives scene loads.
class LiveThroughScenes : public GenericSingletonClass<LiveThroughScenes> {};

}  // namespace game
