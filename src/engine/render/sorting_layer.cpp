/*
 * Turns the project's sorting layer names into positions in its list and back, and stores layers
 * in content by name. The list is read from the settings on each lookup, so an index means
 * something only against the current order.
 */
#include "engine/render/sorting_layer.h"

#include "engine/content/field_traits.h"
#include "engine/core/engine.h"
#include "engine/content/project_settings.h"

namespace eng {

std::vector<std::string> SortingLayerNames(const ProjectSettings& project) {
  const auto& list = project.section("sortingLayers");
  std::vector<std::string> names;
  if (list.is_array())
    for (const auto& n : list)
      if (n.is_string()) names.push_back(n.get<std::string>());
  // Also reached when the list holds no strings at all, since other entries are skipped above.
  if (names.empty()) names = {"Background", "Default", "Foreground"};
  return names;
}

int SortingLayerIndex(const ProjectSettings& project, std::string_view name) {
  auto names = SortingLayerNames(project);
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

// A project that lists no "Default" gets its first layer, as -1 is raised to 0.
int DefaultSortingLayer(const ProjectSettings& project) { return std::max(0, SortingLayerIndex(project, "Default")); }

void FieldTraits<SortingLayer>::Read(SortingLayer& v, const Json& j, ReadContext& ctx) {
  if (!j.is_string()) ctx.Fail("expected a sorting layer name, got " + std::string(j.type_name()));
  int index = SortingLayerIndex(ctx.engine.project(), j.get<std::string>());
  if (index < 0) ctx.Fail("no sorting layer '" + j.get<std::string>() + "' in the project");
  v.index = index;
}

Json FieldTraits<SortingLayer>::Write(const SortingLayer& v, const WriteContext& w) {
  // A negative index names no layer, so it is written as the default one.
  if (v.index < 0) return "Default";
  auto names = SortingLayerNames(w.engine.project());
  return v.index < static_cast<int>(names.size()) ? Json(names[v.index]) : Json(v.index);
}

}  // namespace eng
