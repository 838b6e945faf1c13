/*
 * Stores type descriptions and looks them up by name or C++ type. Lookups within a type walk the
 * `base` chain, so a derived type answers for what its bases registered.
 */
#include "engine/core/type_registry.h"

#include <cassert>

namespace eng {

// The nearest type wins: a field registered again under the same name hides the base's.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base) {
    for (const auto& f : t->fields) {
      if (f.name == field) return &f;
    }
  }
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view op) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base) {
    for (const auto& o : t->operations) {
      if (o.name == op) return &o;
    }
  }
  return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base) {
    // Compares addresses, which works because the registry holds one TypeInfo per registered type.
    if (t == &other) return true;
  }
  return false;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
  // Recursing before its own loop puts the root type's fields first.
  if (base != nullptr) base->ForEachField(fn);
  for (const auto& f : fields) fn(f);
}

TypeInfo& TypeRegistry::Add(std::string name, TypeKind kind, std::type_index type) {
  assert(!byName_.contains(name) && "type registered twice");
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->kind = kind;
  info->cppType = type;
  // The TypeInfo lives on the heap, so both maps' pointers stay valid when `types_` grows.
  TypeInfo& ref = *info;
  byName_[name] = &ref;
  byType_[type] = &ref;
  types_.push_back(std::move(info));
  return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

}  // namespace eng
