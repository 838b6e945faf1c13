#pragma once
#include <vector>

namespace sfx {

// Effects that loop for as long as their cause lasts. Every part repeats a whole number of times
// in the clip's length, so the end runs into the start as if it went on.
std::vector<float> LaserHum(int sampleRate);
std::vector<float> BomberFlight(int sampleRate);

}  // namespace sfx
