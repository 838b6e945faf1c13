/*
 * Describes one pointer event by its kind, pointer and position, and gives the kinds their names
 * as text. The enum and the table of names are kept apart, so a change to one has to be made in
 * the other.
 */
#pragma once
#include <cstdint>

#include "engine/core/math.h"

namespace eng {

enum class PointerEventType : std::uint8_t { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick };

// What a pointer handler is told: which pointer (0 the mouse, 1 and up fingers) and where.
struct PointerEventData {
  PointerEventType type = PointerEventType::PointerEnter;
  int pointerId = 0;
  Vec2 position;
};

}  // namespace eng

#include "engine/content/field_traits_fwd.h"

template <>
struct eng::EnumNames<eng::PointerEventType> {
  using T = eng::PointerEventType;
  // Pairs each name with its value, so the order here is free; a kind left out would have no name.
  static constexpr std::pair<const char*, T> values[] = {{"PointerEnter", T::PointerEnter},
                                                         {"PointerExit", T::PointerExit},
                                                         {"PointerDown", T::PointerDown},
                                                         {"PointerUp", T::PointerUp},
                                                         {"PointerClick", T::PointerClick}};
};
