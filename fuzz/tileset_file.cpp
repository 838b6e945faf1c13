// A Tiled tileset: the tiles of a copy of the shipped level.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/content/asset_store.h"
#include "engine/core/engine.h"
#include "support/content_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::LoadWithInput("levels/fuzz.tsj", fuzz_support::Place::AsGiven, data, size,
                              [](eng::Engine& engine, const std::string&) { engine.LoadSceneNow("fuzz_tiles"); });
  return 0;
}
