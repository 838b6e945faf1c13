#pragma once
#include <string>

namespace eng {

class Engine;

// The persistent store in `dataDir`/store.json (in memory only when `dataDir` is empty), written
// at the end of every frame that changed it and when the engine ends.
void InstallStorage(Engine& engine, const std::string& dataDir);

}  // namespace eng
