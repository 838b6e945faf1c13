#pragma once
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace level_test {

// Loads level `name` into `engine` (which has physics) and returns what keeps it from being
// played: each line names the level and the object or the place. Empty when the level is sound.
std::vector<std::string> CheckLevel(eng::Engine& engine, const std::string& name);

// The score-marker rule alone, so a level that awaits its stars can be named as such.
bool HasScoreMarker(const eng::Engine& engine);

}  // namespace level_test
