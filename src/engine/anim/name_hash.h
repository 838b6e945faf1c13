#pragma once
#include <cstdint>
#include <string_view>

namespace eng {

// FNV-1a over the bytes of a name, as a signed 32-bit id. Stable across runs and builds, so ids
// computed in code match the ones the loader computes from content.
constexpr int HashName(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char ch : name) {
    h ^= static_cast<std::uint8_t>(ch);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

}  // namespace eng
