#pragma once
// What a header beside a field type needs to declare how content reads it, without the JSON
// library: the reading and writing themselves live in .cpp files, which include field_traits.h.
#include "engine/core/type_registry.h"

namespace eng {

// How one field type is read from content, written to the state dump and copied by a clone.
// Specialise it for new field types (sprites, clips, ...) next to the type.
template <class T, class Enable = void>
struct FieldTraits;

template <class T>
struct PlainCopy {
  static void Copy(const T& src, T& dst, const CloneMap&) { dst = src; }
};

// Enums read from their value, or from their name when the type gives a name table:
// `template <> struct EnumNames<E> { static constexpr std::pair<const char*, E> values[] = {...}; };`
template <class E>
struct EnumNames;

}  // namespace eng
