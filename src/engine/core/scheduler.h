#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"

namespace eng {

// Delayed calls of registered operations and running routines, both on game time.
class Scheduler {
 public:
  explicit Scheduler(const Time& clock) : clock_(clock) {
    calls_.reserve(64);
    added_.reserve(64);
    routines_.reserve(64);
    addedRoutines_.reserve(64);
  }

  void AddCall(Component& target, const OperationInfo& op, float delay, float repeatRate);
  void CancelCalls(const Component& target);
  void AddRoutine(Component& owner, Routine routine);
  void StopRoutines(const Component& owner);
  // Runs the calls that are due, in the order they were scheduled, then the routines.
  void Tick();
  void Clear();
  std::size_t pendingCalls() const { return calls_.size() + added_.size(); }
  std::size_t runningRoutines() const { return routines_.size() + addedRoutines_.size(); }

 private:
  struct Call {
    Ref<Component> target;
    const OperationInfo* op = nullptr;
    double due = 0.0;
    float repeatRate = -1.0f;
    bool cancelled = false;
  };
  struct Running {
    Ref<Component> owner;
    Routine routine;
    bool stopped = false;
  };

  const Time& clock_;
  std::vector<Call> calls_;
  std::vector<Call> added_;
  std::vector<Running> routines_;
  std::vector<Running> addedRoutines_;
  bool ticking_ = false;
};

}  // namespace eng
