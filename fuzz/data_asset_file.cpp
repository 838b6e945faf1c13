// A data asset (movement, difficulty settings): loaded by reference.
#include <cstddef>
#include <cstdint>

#include "engine/content/asset_store.h"
#include "engine/core/engine.h"
#include "support/content_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::LoadWithInput("assets/fuzz.json", data, size, [](eng::Engine& engine) { engine.assets().Load("assets/fuzz.json"); });
  return 0;
}
