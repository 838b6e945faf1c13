#pragma once
#include <nlohmann/json.hpp>

namespace eng {

class Engine;

// The whole live state as JSON: scene, frame, game time, every live object with its tag, layer,
// active flag, world position and every registered field of its components, and the data assets.
nlohmann::json DumpState(const Engine& engine);

}  // namespace eng
