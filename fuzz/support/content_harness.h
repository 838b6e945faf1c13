#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {
class Engine;
}

namespace fuzz_support {

// Puts the input at `path` of a content folder that holds every shipped file besides, starts a
// headless engine with the game's types over it, loads the start scene as the game does and runs
// `load`. Refusals (content errors) are
// the expected outcome; anything else escapes and is a finding.
void LoadWithInput(const std::string& path, const std::uint8_t* data, std::size_t size, void (*load)(eng::Engine&));

}  // namespace fuzz_support
