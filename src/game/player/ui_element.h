#pragma once
#include "engine/core/component.h"

namespace game {

// Base of the on-screen elements of a level's HUD.
class UIElement : public eng::Component {};

}  // namespace game
