#pragma once
#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {

// Creation steps, phases and their lists run by execution order, ties by creation order.
inline bool ByExecutionOrder(const Component* a, const Component* b) {
  if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
  return a->serial() < b->serial();
}

// The object, then its children depth first.
template <class Fn>
void ForEachInTree(GameObject& root, Fn&& fn) {
  fn(root);
  // Index loop: callbacks may add children while we walk.
  for (std::size_t i = 0; i < root.children().size(); ++i) ForEachInTree(*root.children()[i], fn);
}

}  // namespace eng
