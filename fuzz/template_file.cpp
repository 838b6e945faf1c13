// A template: loaded and cloned into the scene.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/content/asset_store.h"
#include "engine/core/engine.h"
#include "support/content_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Instantiate puts a clone in the scene, so the two frames the harness runs next include it; a
  // ContentError from either call is caught there.
  fuzz_support::LoadWithInput(
      "templates/Fuzz.json", fuzz_support::Place::Fresh, data, size,
      [](eng::Engine& engine, const std::string& path) { engine.Instantiate(engine.assets().LoadTemplate(path)); });
  return 0;
}
