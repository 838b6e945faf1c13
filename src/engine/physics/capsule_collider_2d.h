#pragma once
#include <utility>

#include "engine/content/field_traits_fwd.h"
#include "engine/physics/collider_2d.h"

namespace eng {

enum class CapsuleDirection { Vertical, Horizontal };

template <>
struct EnumNames<CapsuleDirection> {
  static constexpr std::pair<const char*, CapsuleDirection> values[] = {{"Vertical", CapsuleDirection::Vertical},
                                                                       {"Horizontal", CapsuleDirection::Horizontal}};
};

// A box with round ends, built from a box and two circles; `size` is the whole outline.
class CapsuleCollider2D : public Collider2D {
 public:
  Vec2 size{0.5f, 1.0f};
  CapsuleDirection direction = CapsuleDirection::Vertical;

  void BuildShapes(ShapeContext& shapes) const override;
};

}  // namespace eng
