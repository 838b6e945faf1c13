/*
 * Converts layer masks between names, JSON and bits, using the project's table to turn a name into
 * its index. Read takes a number or a list of names; Write gives names unless a set bit has none.
 */
#include "engine/physics/layer_mask.h"

#include <cassert>

#include "engine/content/field_traits.h"
#include "engine/core/engine.h"
#include "engine/content/project_settings.h"

namespace eng {

LayerMask LayerMask::Named(const ProjectSettings& project, std::initializer_list<std::string_view> names) {
  LayerMask mask = Nothing();
  for (std::string_view name : names) {
    int layer = project.LayerIndex(name);
    assert(layer >= 0 && "layer missing from the project table");
    mask = mask.With(layer);
  }
  return mask;
}

void FieldTraits<LayerMask>::Read(LayerMask& v, const Json& j, ReadContext& ctx) {
  if (j.is_number_integer()) {
    // Read as 64 bits, so that 4294967295 fits and negative numbers reach the checks below.
    long long n = j.get<long long>();
    if (n == -1) {
      v = LayerMask::Everything();
      return;
    }
    if (n < 0 || n > 0xFFFFFFFFll) ctx.Fail("a layer mask number is between 0 and 2^32-1, or -1 for every layer");
    v.bits = static_cast<std::uint32_t>(n);
    return;
  }
  if (!j.is_array()) ctx.Fail(std::string("expected a list of layer names or a mask number, got ") + j.type_name());
  LayerMask mask = LayerMask::Nothing();
  for (const auto& e : j) {
    if (!e.is_string()) ctx.Fail(std::string("expected a layer name, got ") + e.type_name());
    int layer = ctx.engine.project().LayerIndex(e.get<std::string>());
    if (layer < 0) ctx.Fail("unknown layer '" + e.get<std::string>() + "' (layers are listed in project.json)");
    mask = mask.With(layer);
  }
  v = mask;
}

Json FieldTraits<LayerMask>::Write(const LayerMask& v, const WriteContext& w) {
  const auto& layers = w.engine.project().layers();
  Json names = Json::array();
  for (int i = 0; i < 32; ++i) {
    if (!v.Contains(i)) continue;
    // One set bit past the table turns the whole mask into a number: with 3 layers, bits 0 and 3
    // are written as 9, and a full mask as -1.
    if (i >= static_cast<int>(layers.size())) return v.bits == 0xFFFFFFFFu ? Json(-1) : Json(v.bits);
    names.push_back(layers[i]);
  }
  return names;
}

}  // namespace eng
