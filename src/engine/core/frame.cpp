// The frame: its phases in their order, and the engine's own work in them.
#include <algorithm>

#include "engine/core/component_lists.h"
#include "engine/core/engine.h"
#include "engine/core/frame_phases.h"
#include "engine/core/object_tree.h"

namespace eng {

// The whole frame, top to bottom. Each phase runs the engine's own work, then the steps the
// subsystems joined it with, in the order they were installed (input before UI, physics before
// drawing).
void Engine::RunFrame(float realDeltaTime) {
  FrameProfile* profile = profile_;  // a phase may detach it; this frame ends on the one it began on
  if (profile != nullptr) profile->BeginFrame();
  LapTimer timer(profile);
  BeginFrame(realDeltaTime);             // the time step; components added since the last frame join the lists
  timer.Lap("begin");
  RunPhase(Phase::Events, timer);      // 1. keyboard, then pointer and touch events to the UI, the window
  RunPhase(Phase::Starts, timer);      // 2. start steps that are due
  RunPhysicsSteps(timer);              // 3. each due physics step: its callbacks, the simulation, trigger notices
  RunPhase(Phase::Update, timer);      // 4. per-frame updates
  RunPhase(Phase::Delayed, timer);     // 5. delayed calls and routines that are due
  RunPhase(Phase::Animation, timer);   // 6. state machines (with their behaviours), clip players, timelines
  RunPhase(Phase::LateUpdate, timer);  // 7. after-update callbacks
  RunPhase(Phase::Effects, timer);     // 8. particles move on; drawing advances nothing
  RunDrawing(timer);                   // 9. what each camera and the UI would draw, the pixels, visibility notices
  RunPhase(Phase::End, timer);         // 10. pending destructions, a pending scene load, the services' frame end
  if (profile != nullptr) profile->EndFrame(time_.frameCount);
}

void Engine::RunPhase(Phase phase, LapTimer& timer) {
  phases_->Run(phase, *this);
  timer.Lap(PhaseName(phase));
}

void Engine::RunDrawing(LapTimer& timer) {
  FrameProfile* profile = profile_;
  FrameProfile::Clock::duration drawing{};
  for (Phase phase : {Phase::DrawGather,    // what every camera would draw, culled; the UI's looks
                      Phase::DrawWorld,     // the world's pixels, unless the screen already shows them
                      Phase::DrawUi,        // the UI's pixels over the world
                      Phase::DrawPresent,   // the frame to the screen (and a screenshot wanted of it)
                      Phase::DrawVisibility}) {  // renderers that came into view or left it are told
    // A frame without a drawing subsystem shows no drawing sections in its profile.
    if (phases_->empty(phase)) continue;
    phases_->Run(phase, *this);
    drawing += timer.Lap(PhaseName(phase));
  }
  // The whole of drawing is the sum of its phases, so they never add up to more.
  if (profile != nullptr) profile->Add("draw", drawing);
}

void Engine::RunPhysicsSteps(LapTimer& timer) {
  const float frameDelta = time_.deltaTime;
  time_.physicsAccumulator += frameDelta;
  int steps = 0;
  while (time_.physicsAccumulator + kTimeTolerance >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0.0f) {
    if (steps == time_.maxPhysicsStepsPerFrame) {
      // A slow machine slows the game rather than spiralling into ever more steps.
      time_.physicsAccumulator = 0.0;
      break;
    }
    time_.physicsAccumulator -= time_.fixedDeltaTime;
    time_.inPhysicsStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    phases_->Run(Phase::Physics, *this);
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inPhysicsStep = false;
    ++steps;
  }
  time_.deltaTime = frameDelta;
  timer.Lap(PhaseName(Phase::Physics));
}

// The engine's own work, first in its phases.
void Engine::JoinOwnSteps() {
  phases_->Join(Phase::Starts, [](Engine& e) { e.RunDueStarts(); });
  phases_->Join(Phase::Physics, [](Engine& e) { e.RunEach<&Component::FixedUpdate>(e.lists_->fixedUpdates()); });
  phases_->Join(Phase::Update, [](Engine& e) { e.RunEach<&Component::Update>(e.lists_->updates()); });
  phases_->Join(Phase::Delayed, [](Engine& e) { e.scheduler_.Tick(); });
  phases_->Join(Phase::LateUpdate, [](Engine& e) { e.RunEach<&Component::LateUpdate>(e.lists_->lateUpdates()); });
  phases_->Join(Phase::End, [](Engine& e) { e.EndFrame(); });
}

void Engine::BeginFrame(float realDeltaTime) {
  ++time_.frameCount;
  time_.unscaledDeltaTime = realDeltaTime;
  time_.deltaTime = realDeltaTime * time_.timeScale;
  time_.unscaledTime += realDeltaTime;
  time_.time += time_.deltaTime;
  MergePendingComponents();
}

void Engine::MergePendingComponents() { lists_->Merge(); }

void Engine::RunDueStarts() {
  const std::vector<Component*>& due = lists_->unstarted();
  for (std::size_t i = 0, n = due.size(); i < n; ++i) {
    Component* c = due[i];
    if (c->activatedFrame_ < time_.frameCount) c->EnsureStarted();
  }
  lists_->DropStarted();
}

template <void (Component::*Step)()>
void Engine::RunEach(const std::vector<Component*>& takers) {
  for (std::size_t i = 0, n = takers.size(); i < n; ++i) {
    Component* c = takers[i];
    if (c->started_ && c->activeAndEnabled_ && !c->pendingDestroy_) (c->*Step)();
  }
}

// Destructions first, so a scene load and the services' frame end see the world as it stays.
void Engine::EndFrame() {
  ProcessDestructions();
  FreeDeadEntries();
  if (hasPendingScene_) {
    hasPendingScene_ = false;
    std::string name = std::move(pendingScene_);
    // Whatever asked for the scene has left its own behind (Start's empty screen, Loading's
    // picture): a game stuck there cannot go on, so the run ends as bad content does at start.
    if (!LoadSceneNow(name)) Quit(1);
  }
}

}  // namespace eng
