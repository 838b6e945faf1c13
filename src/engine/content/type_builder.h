/*
 * Fills the type registry's tables from C++ members. A TypeRegistry call such as Component<T> adds
 * the TypeInfo and returns a TypeBuilder, whose chained calls append fields and operations to it.
 * Each entry wraps a member pointer in functions that take void* or Object&, so loading, dumping
 * and cloning can work on a holder without knowing its class. Holder_ turns the untyped pointer
 * back into T, and FieldTraits does the work for the value's type.
 */
#pragma once
#include <cassert>
#include <string>

#include "engine/content/field_traits.h"
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace eng {

// Fluent registration of one type: its fields (by the names content uses) and its operations
// (for delayed calls and UI bindings).
template <class T>
class TypeBuilder {
 public:
  // Keeps references only: the registry and the TypeInfo must outlive the builder.
  TypeBuilder(TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    // Looks the base up in the registry, so the base has to be registered before the types derived
    // from it.
    info_.base = registry_.Of<B>();
    assert(info_.base != nullptr && "register the base type first");
    return *this;
  }

  template <class M, class Holder>
  TypeBuilder& Field(std::string name, M Holder::*member, RequiredField) {
    static_assert(std::is_same_v<M, std::string> || (std::is_class_v<M> && std::is_constructible_v<bool, const M&>),
                  "only references (handles, templates) and texts can be required");
    // The plain overload appends the field, so back() is that very entry and only the test is
    // added to it. CheckRequiredFields calls the test later: a text must not be empty, a reference
    // must convert to true.
    Field(std::move(name), member);
    info_.fields.back().isSet = [member](const void* self) {
      const M& value = Holder_(const_cast<void*>(self))->*member;
      if constexpr (std::is_same_v<M, std::string>) {
        return !value.empty();
      } else {
        return static_cast<bool>(value);
      }
    };
    return *this;
  }

  template <class M, class Holder>
  TypeBuilder& Field(std::string name, M Holder::*member) {
    // Holder may be a base of T, because a pointer to an inherited member carries the class that
    // declares it.
    static_assert(std::is_base_of_v<Holder, T>);
    FieldInfo f;
    // Only structs that declare a ContentStruct type get structAt and structType. These let the
    // check for required fields go down into the struct.
    if constexpr (std::is_class_v<M> && requires { typename M::ContentStruct; }) {
      f.structAt = [member](const void* self) -> const void* { return &(Holder_(const_cast<void*>(self))->*member); };
      f.structType = typeid(M);
    }
    f.name = std::move(name);
    f.valueAt = [member](const void* self) -> const void* { return &(Holder_(const_cast<void*>(self))->*member); };
    f.valueType = typeid(M);
    // The member's type is fixed here at compile time, so the stored function picks the right
    // FieldTraits though its signature names no type.
    f.read = [member](void* self, const Json& j, ReadContext& ctx) {
      FieldTraits<M>::Read(Holder_(self)->*member, j, ctx);
    };
    f.write = [member](const void* self, const WriteContext& w) {
      return FieldTraits<M>::Write(Holder_(const_cast<void*>(self))->*member, w);
    };
    f.copy = [member](const void* src, void* dst, const CloneMap& map) {
      FieldTraits<M>::Copy(Holder_(const_cast<void*>(src))->*member, Holder_(dst)->*member, map);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A field reached through a getter and a setter, for state the class keeps private.
  template <class V, class Holder>
  TypeBuilder& Property(std::string name, V (Holder::*get)() const, void (Holder::*set)(V)) {
    // With no member to point at, valueAt, valueType and structAt stay unset for a property.
    static_assert(std::is_base_of_v<Holder, T>);
    FieldInfo f;
    f.name = std::move(name);
    f.read = [get, set](void* self, const Json& j, ReadContext& ctx) {
      Holder* h = Holder_(self);
      // Starts from the current value, so a reader that fills only part of it keeps the rest. The
      // setter runs only if reading did not throw.
      V value = (h->*get)();
      FieldTraits<V>::Read(value, j, ctx);
      (h->*set)(value);
    };
    f.write = [get](const void* self, const WriteContext& w) {
      return FieldTraits<V>::Write((Holder_(const_cast<void*>(self))->*get)(), w);
    };
    f.copy = [get, set](const void* src, void* dst, const CloneMap& map) {
      // Begins with the destination's own value and lets FieldTraits copy over it, so handles can
      // be mapped to the clone's objects before the setter sees them.
      V value = (Holder_(dst)->*get)();
      FieldTraits<V>::Copy((Holder_(const_cast<void*>(src))->*get)(), value, map);
      (Holder_(dst)->*set)(value);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // What the dump shows of the type's run-time state: `fn(const T&, const WriteContext&)` gives a
  // JSON object.
  template <class Fn>
  TypeBuilder& State(Fn fn) {
    info_.state = [fn](const void* self, const WriteContext& w) -> Json {
      return fn(*static_cast<const T*>(Holder_(const_cast<void*>(self))), w);
    };
    return *this;
  }

  // A number field that content may set only within `range` (refused at load otherwise).
  template <class M, class Holder>
  TypeBuilder& Field(std::string name, M Holder::*member, Range range) {
    // The plain overload makes the field, then its reader is taken out and wrapped. The value is
    // stored first and checked after: with a range of 0 to 1, content giving 1.5 fails once it has
    // been read. Copying a clone does not pass through this check.
    Field(std::move(name), member);
    auto read = std::move(info_.fields.back().read);
    info_.fields.back().read = [read = std::move(read), member, range](void* self, const Json& j, ReadContext& ctx) {
      read(self, j, ctx);
      CheckInRange(Holder_(self)->*member, range, ctx);
    };
    return *this;
  }

  // The cast to T is not checked at run time, so an operation may be called only on an object of
  // the type it was registered for, or one derived from it.
  TypeBuilder& Operation(std::string name, void (T::*fn)()) {
    OperationInfo op;
    op.name = std::move(name);
    op.call = [fn](Object& o) { (static_cast<T&>(o).*fn)(); };
    info_.operations.push_back(std::move(op));
    return *this;
  }
  // Fills callInt and leaves `call` empty, which is how the two kinds of operation can be told
  // apart.
  TypeBuilder& Operation(std::string name, void (T::*fn)(int)) {
    OperationInfo op;
    op.name = std::move(name);
    op.callInt = [fn](Object& o, int v) { (static_cast<T&>(o).*fn)(v); };
    info_.operations.push_back(std::move(op));
    return *this;
  }

  const TypeInfo& info() const { return info_; }

 private:
  // Components and assets are handed over as Object*; plain structs as themselves.
  static T* Holder_(void* self) {
    // The void* must have been made from an Object*, not from a T*. With several bases the Object
    // part may lie at another address than T, and the cast through Object* corrects for that.
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<T*>(static_cast<Object*>(self));
    } else {
      return static_cast<T*>(self);
    }
  }

  TypeRegistry& registry_;
  TypeInfo& info_;
};

template <class T>
TypeBuilder<T> TypeRegistry::Component(std::string name) {
  static_assert(std::is_base_of_v<eng::Component, T>);
  TypeInfo& info = Add(std::move(name), TypeKind::Component, typeid(T));
  // A type that is abstract or has no default constructor is registered without `create`. It can
  // still serve as a base, but ReadObjects refuses it in content.
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info.create = [] { return std::unique_ptr<Object>(new T()); };
  }
  info.hooks = HooksOf<T>();
  info.executionOrder = ExecutionOrderOf<T>();
  return TypeBuilder<T>(*this, info);
}

template <class T>
TypeBuilder<T> TypeRegistry::Asset(std::string name) {
  TypeInfo& info = Add(std::move(name), TypeKind::DataAsset, typeid(T));
  // Only abstract types go without `create` here; any other asset type needs a default constructor
  // to compile.
  if constexpr (!std::is_abstract_v<T>) {
    info.create = [] { return std::unique_ptr<Object>(new T()); };
  }
  return TypeBuilder<T>(*this, info);
}

template <class T>
TypeBuilder<T> TypeRegistry::Struct(std::string name) {
  // Structs get no `create`, since they live inside the component or asset that holds them.
  TypeInfo& info = Add(std::move(name), TypeKind::Struct, typeid(T));
  return TypeBuilder<T>(*this, info);
}

template <class T>
TypeBuilder<T> TypeRegistry::Owned(std::string name) {
  // Built like a component type, but without hooks or an execution order.
  static_assert(std::is_base_of_v<Object, T>);
  TypeInfo& info = Add(std::move(name), TypeKind::Owned, typeid(T));
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info.create = [] { return std::unique_ptr<Object>(new T()); };
  }
  return TypeBuilder<T>(*this, info);
}

}  // namespace eng
