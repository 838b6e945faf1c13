#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "engine/content/field_traits_fwd.h"

namespace eng {

class ProjectSettings;

// A set of layers, by their index in the project table. In content it is a list of layer names
// (["Ground", "Enemy"]) or the bit mask as an integer (-1 for every layer).
struct LayerMask {
  std::uint32_t bits = 0xFFFFFFFFu;

  static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
  static constexpr LayerMask Nothing() { return {0u}; }
  static constexpr LayerMask Of(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
  // Asserts that every name is a layer of the project table.
  static LayerMask Named(const ProjectSettings& project, std::initializer_list<std::string_view> names);

  bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((bits >> layer) & 1u) != 0; }
  LayerMask With(int layer) const { return {bits | Of(layer).bits}; }
  friend bool operator==(LayerMask, LayerMask) = default;
};

template <>
struct FieldTraits<LayerMask> : PlainCopy<LayerMask> {
  static void Read(LayerMask& v, const Json& j, ReadContext& ctx);
  static Json Write(const LayerMask& v, const WriteContext& w);
};

}  // namespace eng
