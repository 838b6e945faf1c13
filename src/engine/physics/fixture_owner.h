#pragma once
// What the engine keeps on a Box2D fixture: its collider in the user data, its layer in the filter
// category.
#include <box2d/box2d.h>

namespace eng {

class Collider2D;

inline Collider2D* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}
inline int LayerOf(const b2Fixture* f) { return f->GetFilterData().categoryBits; }

}  // namespace eng
