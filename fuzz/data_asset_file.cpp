// A data asset (movement, difficulty settings): loaded by reference.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/content/asset_store.h"
#include "engine/core/engine.h"
#include "support/content_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The lambda captures nothing, since LoadWithInput takes a plain function pointer. It loads the
  // path it is handed, assets/fuzz1.json for the first input.
  fuzz_support::LoadWithInput("assets/fuzz.json", fuzz_support::Place::Fresh, data, size,
                              [](eng::Engine& engine, const std::string& path) { engine.assets().Load(path); });
  return 0;
}
