#pragma once
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

// A state behaviour's component look-up: on the machine's object first, then its ancestors,
// nearest first, and only while the cached handle is empty.
template <class T>
T* FindOnMachine(eng::Ref<T>& cached, const eng::Animator& animator) {
  if (!cached) cached = animator.gameObject().GetComponentInParent<T>();
  return cached.get();
}

}  // namespace game
