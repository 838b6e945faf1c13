// The engine's making and ending, and what it hands between its areas.
#include "engine/core/engine.h"

#include <cassert>

#include "engine/core/component_lists.h"
#include "engine/core/frame_phases.h"

namespace eng {

Engine::Engine(EngineConfig config)
    : World(std::move(config)),
      phases_(std::make_unique<FramePhases>()),
      scheduler_(time_),
      lists_(std::make_unique<ComponentLists>()) {
  byCreation_.reserve(1024);
  objects_.reserve(1024);
  destroyQueue_.reserve(64);
  componentDestroyQueue_.reserve(64);
  // Joined before any subsystem can be added, which is what puts the engine's own work first in
  // each phase.
  JoinOwnSteps();
}

Engine::~Engine() {
  for (GameObject* o : objects_) {
    if (o->parent() == nullptr) Destroy(*o);
  }
  // No further End phase will run, so the queued destructions are carried out here, in the same
  // order as in EndFrame.
  ProcessDestructions();
  FreeDeadEntries();
  scheduler_.Clear();
  Notify(EngineEnding{});
  // Steps and notice handlers may refer to subsystems, so both go before systems_. Objects are
  // freed ahead of the subsystems too.
  phases_->Clear();
  notices_.Clear();
  owned_.clear();
  systems_.clear();
}

void Engine::JoinPhase(std::string_view phase, std::function<void(Engine&)> step) {
  const Phase p = PhaseNamed(phase);
  assert(p != Phase::Count && "no frame phase of that name");
  phases_->Join(p, std::move(step));
}

void Engine::SetAudioPause(bool paused) {
  if (audioPause_ == paused) return;
  audioPause_ = paused;
  Notify(AudioPauseChanged{paused});
}

bool Engine::WriteScreenshot(const std::string& path, std::string& error) {
  ScreenshotWanted wanted{path};
  // The request carries its own answer: listeners fill in written and error, which are read back
  // once Notify returns.
  Notify(wanted);
  if (!wanted.written && !wanted.error.empty()) error = wanted.error;
  return wanted.written;
}

// ---- Delayed calls and routines ---------------------------------------------------------------

void Engine::Invoke(Component& target, std::string_view op, float delay, float repeatRate) {
  const TypeInfo* type = types_.TypeOf(target);
  // An unregistered type leaves info null as well, so the one check below covers both a missing
  // type and a missing operation.
  const OperationInfo* info = type ? type->FindOperation(op) : nullptr;
  if (info == nullptr || !info->call) {
    log_.Error("delayed call: " + std::string(type ? type->name : "unregistered type") + " has no operation '" +
               std::string(op) + "'");
    assert(false && "delayed call of an unregistered operation");
    return;
  }
  scheduler_.AddCall(target, *info, delay, repeatRate);
}

void Engine::CancelInvokes(Component& target) { scheduler_.CancelCalls(target); }

void Engine::StartRoutine(Component& owner, Routine routine) {
  // A refused routine is dropped without a log entry. The owner's enabled flag is not looked at,
  // so a disabled component on an active object can still start one.
  if (owner.pendingDestroy_ || !owner.gameObject().activeInHierarchy()) return;
  scheduler_.AddRoutine(owner, std::move(routine));
}

void Engine::StopRoutines(Component& owner) { scheduler_.StopRoutines(owner); }

}  // namespace eng
