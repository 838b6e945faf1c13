#pragma once
#include <nlohmann/json.hpp>

namespace eng {

class Engine;

// The whole live state as JSON: scene, frame, game time and time scale, every live object with its
// tag, layer, active flag, world position and every registered field of its components (and the
// run-time state of those that have one: bodies, state machines, emitters, sound sources), and the
// data assets. The format is written down in docs/state-dump.md.
nlohmann::json DumpState(const Engine& engine);

}  // namespace eng
