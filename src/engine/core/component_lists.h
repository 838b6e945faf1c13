#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/component.h"

namespace eng {

// The components the core's own phases walk, each list by execution order, ties by creation: those
// whose type overrides each per-frame callback, and those not started yet. A type's hooks never
// change and a component never unstarts, so each list walks what a walk of every component would
// call, in the same order, without passing over the rest.
class ComponentLists {
 public:
  ComponentLists();

  // A committed component; it joins the lists at the next Merge. Room is taken now, so the merge
  // allocates nothing.
  void Add(Component* c);
  // At the frame's start, so no list changes while a phase walks it.
  void Merge();
  // After the start steps: the started leave the list of starts.
  void DropStarted();
  template <class Dead>
  void EraseIf(Dead dead);

  const std::vector<Component*>& unstarted() const { return unstarted_; }
  const std::vector<Component*>& fixedUpdates() const { return fixed_; }
  const std::vector<Component*>& updates() const { return update_; }
  const std::vector<Component*>& lateUpdates() const { return late_; }

 private:
  std::vector<Component*> pending_;  // committed, not merged yet
  std::vector<Component*> unstarted_;
  std::vector<Component*> fixed_;
  std::vector<Component*> update_;
  std::vector<Component*> late_;
};

template <class Dead>
void ComponentLists::EraseIf(Dead dead) {
  std::erase_if(pending_, dead);
  std::erase_if(unstarted_, dead);
  std::erase_if(fixed_, dead);
  std::erase_if(update_, dead);
  std::erase_if(late_, dead);
}

}  // namespace eng
