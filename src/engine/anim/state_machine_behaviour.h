#pragma once
#include <memory>

#include "engine/anim/animator_state_info.h"
#include "engine/content/field_traits_fwd.h"
#include "engine/core/object.h"

namespace eng {

class Animator;

// A script on a state. The game derives from it and registers the type with TypeRegistry::Owned;
// every state machine instance gets its own copy of each behaviour its states list, with the field
// values of the content. Told in phase 6, after all per-frame updates.
class StateMachineBehaviour : public Object {
 public:
  virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
  // Every frame the state is active, its entry frame included, its exit frame not.
  virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
  virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
};

// One behaviour as content lists it on a state: {"type": "Name", <field>: <value>, ...}. The
// prototype holds the field values; instances are copies of it.
struct BehaviourPrototype {
  const TypeInfo* type = nullptr;
  std::shared_ptr<const StateMachineBehaviour> prototype;

  std::unique_ptr<StateMachineBehaviour> Instantiate() const;
};

template <>
struct FieldTraits<BehaviourPrototype> : PlainCopy<BehaviourPrototype> {
  static void Read(BehaviourPrototype& v, const Json& j, ReadContext& ctx);
  static Json Write(const BehaviourPrototype& v, const WriteContext& w);
};

}  // namespace eng
