#pragma once
#include <string>

#include "engine/content/read_context.h"
#include "engine/core/type_registry.h"

namespace eng {

class GameObject;

// Refuses a holder of `type` (a component or data asset as its Object*, or a content struct)
// whose required references, nested structs included, are empty; the error names ctx's file and
// object and the field.
void CheckRequiredFields(const void* holder, const TypeInfo& type, ReadContext& ctx);
// The same for every component of `root` and its children; ctx.object becomes each one's path
// after `label` (empty: the path alone).
void CheckRequiredFields(const GameObject& root, const std::string& label, ReadContext& ctx);

}  // namespace eng
