// Input scripts (--input) come from the user: any text is parsed or refused with a line number.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    eng::ParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");
  } catch (const eng::InputScriptError&) {
  }
  return 0;
}
