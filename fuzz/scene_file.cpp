// A scene from a player's level pack: loaded as the scene in play.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/content/asset_store.h"
#include "engine/core/engine.h"
#include "support/content_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::LoadWithInput(
      "scenes/Fuzz.json", fuzz_support::Place::Fresh, data, size,
      [](eng::Engine& engine, const std::string& path) { engine.LoadSceneNow(fuzz_support::SceneName(path)); });
  return 0;
}
