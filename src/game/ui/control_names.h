#pragma once
#include <string>

#include "engine/input/key.h"
#include "engine/input/pad_button.h"

namespace game {

// A key or pad button as the player reads it in the active language ("Left arrow", "Стрелка
// влево"): the table's "key<Name>" or "pad<Name>" entry, else the name scripts use ("F5", "A"),
// which is also what a key shows when it has no name of its own.
std::string KeyText(eng::Key key);
std::string ButtonText(eng::PadButton button);

}  // namespace game
