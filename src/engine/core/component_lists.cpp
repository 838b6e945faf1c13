/*
 * Committed components wait in pending_ and enter the phase lists as one batch, so a component
 * added in mid-phase does not disturb the list being walked. Add queues a component and makes room
 * ahead; Merge hands it to each list its hooks call for and sorts those that grew.
 */
#include "engine/core/component_lists.h"

#include <algorithm>

#include "engine/core/object_tree.h"

namespace eng {

namespace {
void MakeRoomInList(std::vector<Component*>& list, std::size_t coming) {
  // Doubling spreads the cost of growth: with 1024 held at capacity 1024 and one coming, room for
  // 2048 is taken.
  if (list.capacity() < list.size() + coming) list.reserve(std::max(2 * list.capacity(), list.size() + coming));
}

void SortIfGrown(std::vector<Component*>& list, std::size_t oldSize) {
  if (list.size() != oldSize) std::sort(list.begin(), list.end(), ByExecutionOrder);
}
}  // namespace

ComponentLists::ComponentLists() {
  pending_.reserve(256);
  for (auto* list : {&unstarted_, &fixed_, &update_, &late_}) list->reserve(1024);
}

void ComponentLists::Add(Component* c) {
  pending_.push_back(c);
  // pending_ already counts c, so its size is the most that one merge can append to any list.
  MakeRoomInList(unstarted_, pending_.size());
  if (c->Overrides(kHookFixedUpdate)) MakeRoomInList(fixed_, pending_.size());
  if (c->Overrides(kHookUpdate)) MakeRoomInList(update_, pending_.size());
  if (c->Overrides(kHookLateUpdate)) MakeRoomInList(late_, pending_.size());
}

void ComponentLists::Merge() {
  if (pending_.empty()) return;
  const std::size_t unstarted = unstarted_.size(), fixed = fixed_.size(), update = update_.size(),
                    late = late_.size();
  for (Component* c : pending_) {
    if (!c->started()) unstarted_.push_back(c);
    if (c->Overrides(kHookFixedUpdate)) fixed_.push_back(c);
    if (c->Overrides(kHookUpdate)) update_.push_back(c);
    if (c->Overrides(kHookLateUpdate)) late_.push_back(c);
  }
  pending_.clear();
  SortIfGrown(unstarted_, unstarted);
  SortIfGrown(fixed_, fixed);
  SortIfGrown(update_, update);
  SortIfGrown(late_, late);
}

void ComponentLists::DropStarted() {
  std::erase_if(unstarted_, [](const Component* c) { return c->started(); });
}

}  // namespace eng
