#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/field_traits_fwd.h"

namespace eng {

class ProjectSettings;

// The project's sorting layers, back to front: the "sortingLayers" list of project.json, or
// Background, Default, Foreground when the project names none.
std::vector<std::string> SortingLayerNames(const ProjectSettings& project);

// A sorting layer by its place in that list; content names it. Unset means "Default".
struct SortingLayer {
  int index = -1;
  friend bool operator==(SortingLayer, SortingLayer) = default;
};

// The place of a layer name, or -1 when the project has no such layer.
int SortingLayerIndex(const ProjectSettings& project, std::string_view name);
// The place an unset layer sorts at: "Default" (or 0).
int DefaultSortingLayer(const ProjectSettings& project);

template <>
struct FieldTraits<SortingLayer> : PlainCopy<SortingLayer> {
  static void Read(SortingLayer& v, const Json& j, ReadContext& ctx);
  static Json Write(const SortingLayer& v, const WriteContext& w);
};

}  // namespace eng
