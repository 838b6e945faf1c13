#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/object.h"

namespace eng {

struct ReadContext;
struct WriteContext;
using CloneMap = std::unordered_map<const Object*, Object*>;
using Json = nlohmann::json;

// One named field. `self` is the holder: an Object* for components and assets, the struct itself
// for plain content structs.
// Whether content must set a reference field. Mark one with a word at registration,
//   .Field("_moveSystem", &BasicMovementSystem::_moveSystem, eng::Required)
// and a scene, template, Tiled map or data asset that leaves it empty or null is refused when it
// is read, naming the file, the object and the field. Leave it off for references that may stay
// empty or that the code fills at run time. A required text must not be empty.
struct RequiredField {};
inline constexpr RequiredField Required{};

struct FieldInfo {
  std::string name;
  std::function<void(void* self, const Json&, ReadContext&)> read;
  std::function<Json(const void* self, const WriteContext&)> write;
  std::function<void(const void* src, void* dst, const CloneMap&)> copy;
  std::function<bool(const void* self)> isSet;            // required fields only
  std::function<const void*(const void* self)> structAt;  // nested content structs only
  std::type_index structType = typeid(void);
  // Where the value lives and its type, for areas that look for values of their own kind in what
  // a scene holds (the pictures it shows); null for fields behind a getter.
  std::function<const void*(const void* self)> valueAt;
  std::type_index valueType = typeid(void);
};

struct OperationInfo {
  std::string name;
  std::function<void(Object&)> call;          // no argument
  std::function<void(Object&, int)> callInt;  // one integer argument
};

// Owned: made by name and owned by another object, not by a scene (a state machine's behaviours).
enum class TypeKind { Component, DataAsset, Struct, Owned };

struct TypeInfo {
  std::string name;
  TypeKind kind = TypeKind::Component;
  std::type_index cppType = typeid(void);
  const TypeInfo* base = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  // Run-time state the dump shows beside the fields (a body's velocity, a machine's current
  // state); nothing reads it back. Empty for most types.
  std::function<Json(const void* self, const WriteContext&)> state;
  std::function<std::unique_ptr<Object>()> create;  // components, assets and owned objects
  std::uint32_t hooks = 0;                           // components: HookBits it overrides
  int executionOrder = 0;                            // components

  const FieldInfo* FindField(std::string_view field) const;
  const OperationInfo* FindOperation(std::string_view op) const;
  bool IsA(const TypeInfo& other) const;
  // Base fields first, in declaration order.
  void ForEachField(const std::function<void(const FieldInfo&)>& fn) const;
};

template <class T>
class TypeBuilder;

// Maps type names and field names to code. The content loader, cloning and the state dump use it.
class TypeRegistry {
 public:
  template <class T>
  TypeBuilder<T> Component(std::string name);
  template <class T>
  TypeBuilder<T> Asset(std::string name);
  template <class T>
  TypeBuilder<T> Struct(std::string name);
  template <class T>
  TypeBuilder<T> Owned(std::string name);

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T>
  const TypeInfo* Of() const {
    return Find(std::type_index(typeid(T)));
  }
  // The registered type of a live object (its most derived registered type).
  const TypeInfo* TypeOf(const Object& object) const { return Find(std::type_index(typeid(object))); }

 private:
  template <class T>
  friend class TypeBuilder;
  TypeInfo& Add(std::string name, TypeKind kind, std::type_index type);

  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace eng
