#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/field_traits_fwd.h"
#include "engine/content/read_context.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace eng {

class DataAsset;

// Numbers in content are finite and no wider than this: no quantity of the game comes near it
// (a level is a few thousand units), while past it Box2D and the drawing overflow.
inline constexpr double kMaxContentNumber = 1e6;
// Texts in content are no longer than this many bytes: a longer one is laid out into a picture
// of gigabytes.
inline constexpr std::size_t kMaxContentText = 4096;

// The values a number field may hold where the engine needs a narrower range than any number's:
// sizes, counts, scales. A vector's coordinates and a list's items each keep to it.
struct Range {
  double min;
  double max;
};
void CheckRange(double value, Range range, ReadContext& ctx);

template <class T>
void CheckInRange(const T& v, Range range, ReadContext& ctx) {
  if constexpr (std::is_arithmetic_v<T>) {
    CheckRange(static_cast<double>(v), range, ctx);
  } else if constexpr (std::is_same_v<T, Vec2>) {
    CheckRange(v.x, range, ctx);
    CheckRange(v.y, range, ctx);
  } else if constexpr (std::is_same_v<T, Vec3>) {
    CheckRange(v.x, range, ctx);
    CheckRange(v.y, range, ctx);
    CheckRange(v.z, range, ctx);
  } else {
    for (const auto& e : v) CheckInRange(e, range, ctx);
  }
}

template <>
struct FieldTraits<bool> : PlainCopy<bool> {
  static void Read(bool& v, const Json& j, ReadContext& ctx);
  static Json Write(const bool& v, const WriteContext&) { return v; }
};
template <>
struct FieldTraits<int> : PlainCopy<int> {
  static void Read(int& v, const Json& j, ReadContext& ctx);
  static Json Write(const int& v, const WriteContext&) { return v; }
};
template <>
struct FieldTraits<float> : PlainCopy<float> {
  static void Read(float& v, const Json& j, ReadContext& ctx);
  static Json Write(const float& v, const WriteContext&) { return v; }
};
template <>
struct FieldTraits<std::string> : PlainCopy<std::string> {
  static void Read(std::string& v, const Json& j, ReadContext& ctx);
  static Json Write(const std::string& v, const WriteContext&) { return v; }
};
template <>
struct FieldTraits<Vec2> : PlainCopy<Vec2> {
  static void Read(Vec2& v, const Json& j, ReadContext& ctx);
  static Json Write(const Vec2& v, const WriteContext&) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldTraits<Vec3> : PlainCopy<Vec3> {
  static void Read(Vec3& v, const Json& j, ReadContext& ctx);
  static Json Write(const Vec3& v, const WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldTraits<Color> : PlainCopy<Color> {
  static void Read(Color& v, const Json& j, ReadContext& ctx);
  static Json Write(const Color& v, const WriteContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
  static void Read(E& v, const Json& j, ReadContext& ctx) {
    if (j.is_number_integer()) {
      // Wide first, so a huge number is refused rather than wrapped onto a valid value.
      if (j.is_number_unsigned() ? j.get<std::uint64_t>() > INT32_MAX
                                 : j.get<std::int64_t>() < INT32_MIN || j.get<std::int64_t>() > INT32_MAX) {
        ctx.Fail("integer out of range");
      }
      v = static_cast<E>(j.get<int>());
      return;
    }
    if constexpr (requires { EnumNames<E>::values; }) {
      if (j.is_string()) {
        for (const auto& [name, value] : EnumNames<E>::values) {
          if (j.get<std::string>() == name) {
            v = value;
            return;
          }
        }
        ctx.Fail("unknown value '" + j.get<std::string>() + "'");
      }
    }
    ctx.Fail("expected an enum value, got " + std::string(j.type_name()));
  }
  static Json Write(const E& v, const WriteContext&) {
    if constexpr (requires { EnumNames<E>::values; }) {
      for (const auto& [name, value] : EnumNames<E>::values) {
        if (value == v) return name;
      }
    }
    return static_cast<int>(v);
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void Read(std::vector<T>& v, const Json& j, ReadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list, got " + std::string(j.type_name()));
    std::vector<T> out(j.size());
    std::string field = ctx.field;
    for (std::size_t i = 0; i < j.size(); ++i) {
      ctx.field = field + "[" + std::to_string(i) + "]";
      FieldTraits<T>::Read(out[i], j[i], ctx);
    }
    ctx.field = field;
    v = std::move(out);
  }
  static Json Write(const std::vector<T>& v, const WriteContext& w) {
    Json out = Json::array();
    for (const auto& e : v) out.push_back(FieldTraits<T>::Write(e, w));
    return out;
  }
  static void Copy(const std::vector<T>& src, std::vector<T>& dst, const CloneMap& map) {
    dst.resize(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) FieldTraits<T>::Copy(src[i], dst[i], map);
  }
};

// Handles: an object path of the same file for scene objects and components, a content path for
// data assets; null for none. In a clone, handles into the cloned tree point into the clone.
Object* ReadRefTarget(const Json& j, ReadContext& ctx, bool wantsAsset);
Json WriteRefTarget(const Object* target);

template <class T>
struct FieldTraits<Ref<T>> {
  static void Read(Ref<T>& v, const Json& j, ReadContext& ctx) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    constexpr bool kAsset = std::is_base_of_v<DataAsset, T>;
    Object* target = ReadRefTarget(j, ctx, kAsset);
    if constexpr (std::is_base_of_v<Component, T>) {
      auto* object = static_cast<GameObject*>(target);
      T* c = object->GetComponent<T>();
      if (c == nullptr) ctx.Fail("object '" + j.get<std::string>() + "' has no component of the wanted type");
      v = c;
    } else {
      T* t = dynamic_cast<T*>(target);
      if (t == nullptr) ctx.Fail("'" + j.get<std::string>() + "' is not of the wanted type");
      v = t;
    }
  }
  static Json Write(const Ref<T>& v, const WriteContext&) { return WriteRefTarget(v.get()); }
  static void Copy(const Ref<T>& src, Ref<T>& dst, const CloneMap& map) {
    auto it = map.find(src.get());
    dst = it != map.end() ? Ref<T>(static_cast<T*>(it->second)) : src;
  }
};

// The one way fields are read, for every holder of fields: components, data assets, state
// behaviours and plain content structs. Sets the fields named in the object `j` on a holder of
// `type`; keys in `skip` are not fields. A field is named by its key, or as "outer.key" when
// `ctx.field` already names the field that holds the object.
void ReadFields(void* holder, const TypeInfo& type, const Json& j, ReadContext& ctx,
                std::initializer_list<std::string_view> skip = {});

// Plain content structs registered with TypeRegistry::Struct (nested objects in content).
Json WriteStruct(const void* self, const TypeInfo& type, const WriteContext& w);
const TypeInfo& StructTypeOf(std::type_index type, const Engine& engine);

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_class_v<T> && requires { typename T::ContentStruct; }>> {
  static void Read(T& v, const Json& j, ReadContext& ctx) { ReadFields(&v, StructTypeOf(typeid(T), ctx.engine), j, ctx); }
  static Json Write(const T& v, const WriteContext& w) { return WriteStruct(&v, StructTypeOf(typeid(T), w.engine), w); }
  // Handles inside plain structs keep their targets in a clone.
  static void Copy(const T& src, T& dst, const CloneMap&) { dst = src; }
};

}  // namespace eng
