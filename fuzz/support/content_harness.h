#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {
class Engine;
}

namespace fuzz_support {

// Where an input goes: at the path as given, or at a fresh path of its own (the name with the
// input's number), so that nothing loaded once and kept by path answers for a later input.
enum class Place { AsGiven, Fresh };

// Puts the input in a content folder that holds every shipped file besides and runs `load` on the
// path it went to, on one headless engine with the game's types that has loaded the start scene as
// the game does. Refusals (content errors) are the expected outcome; anything else escapes and is a
// finding. Between inputs an empty scene clears what the last one left.
void LoadWithInput(const std::string& path, Place place, const std::uint8_t* data, std::size_t size,
                   void (*load)(eng::Engine&, const std::string& path));

// "scenes/Fuzz3.json" -> "Fuzz3": the name a scene or level file is loaded by.
std::string SceneName(const std::string& path);

}  // namespace fuzz_support
