#pragma once
#include "engine/content/type_builder.h"
#include "game/combat/object_pool.h"

namespace game {

// Every pool registers the same three fields; only the pool's name and its item type differ.
// The template is set in the editor: a pool without one would serve nothing.
template <class Pool, class Item>
void RegisterPool(eng::TypeRegistry& r, const char* name) {
  r.Component<Pool>(name)
      .Field("size", &ObjectPool<Item>::size)
      .Field("templateObject", &ObjectPool<Item>::templateObject, eng::Required)
      .Field("item", &ObjectPool<Item>::item);
}

}  // namespace game
