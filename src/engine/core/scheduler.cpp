/*
 * Runs delayed calls and routines against the game clock, once per Tick. Cancelling, stopping and
 * finishing only set a flag; the entries are erased after both loops. What is scheduled during a
 * tick waits in a second list and joins the main one at the end. This keeps the references held by
 * the loops valid while the called code schedules or cancels more.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace eng {

namespace {
bool Alive(const Ref<Component>& c) { return c && !c->markedForDestruction(); }
}  // namespace

void Scheduler::AddCall(Component& target, const OperationInfo& op, float delay, float repeatRate) {
  Call call{Ref<Component>(target), &op, clock_.time + delay, repeatRate, false};
  (ticking_ ? added_ : calls_).push_back(std::move(call));
}

void Scheduler::CancelCalls(const Component& target) {
  for (auto* list : {&calls_, &added_}) {
    for (auto& c : *list) {
      if (c.target.get() == &target) c.cancelled = true;
    }
  }
}

// The body runs to its first wait inside this call; a routine that never waits is finished here
// and not stored.
void Scheduler::AddRoutine(Component& owner, Routine routine) {
  routine.Begin(clock_);
  if (routine.done()) return;
  Running r{Ref<Component>(owner), std::move(routine), false};
  (ticking_ ? addedRoutines_ : routines_).push_back(std::move(r));
}

void Scheduler::StopRoutines(const Component& owner) {
  for (auto* list : {&routines_, &addedRoutines_}) {
    for (auto& r : *list) {
      // Flagged rather than destroyed, because a routine may stop its own owner's routines while
      // its frame is still executing.
      if (r.owner.get() == &owner) r.stopped = true;
    }
  }
}

void Scheduler::Tick() {
  ticking_ = true;
  // Index loops: a call may schedule more, which lands in added_ until the tick ends.
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    Call& c = calls_[i];
    if (c.cancelled) continue;
    if (!Alive(c.target)) {
      c.cancelled = true;
      continue;
    }
    if (clock_.time + kTimeTolerance < c.due) continue;
    const OperationInfo* op = c.op;
    Component* target = c.target.get();
    // A call can fall due in the frame its target became active, after that frame's starts.
    target->EnsureStarted();
    // Starting the target runs its own code, which may have cancelled this call or destroyed the
    // target.
    if (c.cancelled || !Alive(c.target)) continue;
    if (c.repeatRate > 0.0f) {
      // Counts from the due time, not from now, so late frames do not add up: due at 1.0 with a
      // rate of 0.5, run at 1.01, it is next due at 1.5.
      c.due += c.repeatRate;
    } else {
      c.cancelled = true;
    }
    // The entry is settled before the call, so a cancel made inside the operation is not
    // overwritten.
    op->call(*target);
  }
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    Running& r = routines_[i];
    if (r.stopped) continue;
    // An inactive object ends its routines for good, while delayed calls above need only a live
    // target.
    if (!Alive(r.owner) || !r.owner->gameObject().activeInHierarchy()) {
      r.stopped = true;
      continue;
    }
    if (!r.routine.due()) continue;
    r.owner->EnsureStarted();
    if (r.stopped || !Alive(r.owner) || !r.owner->gameObject().activeInHierarchy()) {
      r.stopped = true;
      continue;
    }
    r.routine.Tick();
    if (r.routine.done()) r.stopped = true;
  }
  ticking_ = false;

  std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
  // Appending after the erase keeps scheduling order. An added call that is already cancelled
  // moves too and is erased by the next tick.
  for (auto& c : added_) calls_.push_back(std::move(c));
  added_.clear();
  std::erase_if(routines_, [](const Running& r) { return r.stopped; });
  for (auto& r : addedRoutines_) routines_.push_back(std::move(r));
  addedRoutines_.clear();
}

void Scheduler::Clear() {
  calls_.clear();
  added_.clear();
  routines_.clear();
  addedRoutines_.clear();
}

}  // namespace eng
