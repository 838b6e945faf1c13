#pragma once
#include <typeinfo>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

// One error line naming the machine's object and the component its state looked for.
void ReportMissingOnMachine(const eng::Animator& animator, const std::type_info& wanted);

// A state behaviour's component look-up: on the machine's object first, then its ancestors,
// nearest first, and only while the cached handle is empty. Content can put a machine where the
// component is not: then it says so, and the behaviour does nothing.
template <class T>
T* FindOnMachine(eng::Ref<T>& cached, const eng::Animator& animator) {
  if (!cached) cached = animator.gameObject().GetComponentInParent<T>();
  if (!cached) ReportMissingOnMachine(animator, typeid(T));
  return cached.get();
}

}  // namespace game
