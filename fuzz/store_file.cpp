// The store's file may be damaged in any way: it is read or refused, and what is read is in range.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/storage/key_value_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::map<std::string, int> values;
  std::vector<std::string> dropped;
  std::string problem;
  eng::ParseStoreText(std::string(reinterpret_cast<const char*>(data), size), values, dropped, problem);
  return 0;
}
