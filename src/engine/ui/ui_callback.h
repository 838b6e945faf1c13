#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/content/field_traits_fwd.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace eng {

// One entry of a callback list bound in content: an operation of a component on a scene object,
// with an optional integer argument. In content:
//   {"target": "Menu/Continue", "component": "LoadLevelButton", "operation": "ClickButton", "argument": 2}
// The binding is checked when the file is read, so a bad one refuses the scene.
struct UiCallback {
  Ref<Component> target;
  const OperationInfo* op = nullptr;
  std::optional<int> argument;
  std::string component;  // type name, kept for the state dump

  // Runs the operation when its target is still there.
  void Invoke() const;
};

using UiCallbackList = std::vector<UiCallback>;

void InvokeAll(const UiCallbackList& list);

template <>
struct FieldTraits<UiCallback> {
  static void Read(UiCallback& v, const Json& j, ReadContext& ctx);
  static Json Write(const UiCallback& v, const WriteContext& w);
  static void Copy(const UiCallback& src, UiCallback& dst, const CloneMap& map);
};

}  // namespace eng
